/*
 * Trims raw HTML to the HtmlLimits bounds in one forward scan, before any parser sees it. Text,
 * comments and declarations are copied as they are. Each tag's name is lowercased, and a stack of
 * open nesting elements is kept; end tags pop it back to their match. Start tags are counted and
 * costed by the tables around them, then copied, dropped or made to end the output. The result
 * goes through validUtf8, so a cut at maxBytes that splits a character leaves no broken bytes.
 */
#include "ui/web/HtmlLimits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include <glib.h>

namespace sf {

namespace {

// Void elements take no content and no end tag, so they are never pushed on the open stack.
constexpr std::array kVoid { "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
    "source", "track", "wbr", "keygen" };
// Elements whose end tag may be left out: a run of them nests no deeper in the parser.
constexpr std::array kOptionalEnd { "p", "li", "dt", "dd", "tr", "td", "th", "option", "optgroup", "tbody", "thead",
    "tfoot", "colgroup", "rt", "rp", "html", "head", "body" };
// Their content is text up to their own end tag.
constexpr std::array kRawText { "script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes",
    "noscript", "plaintext" };

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Stops at '>', '/', whitespace or the end, and leaves at just past the name; only ASCII capitals
// are lowered.
std::string lowerName(std::string_view text, std::size_t& at)
{
    std::string name;
    while (at < text.size() && text[at] != '>' && text[at] != '/' && !g_ascii_isspace(text[at])) {
        char c = text[at++];
        name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return name;
}

// The end of a tag that starts at `at` ('<'), past its '>', quotes respected; npos when it never ends.
std::size_t tagEnd(std::string_view text, std::size_t at)
{
    // A quote toggles a quoted state, so the '>' in <a title="a>b"> does not end the tag.
    char quote = 0;
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string validUtf8(std::string_view text)
{
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string result = valid ? valid : "";
    g_free(valid);
    return result;
}

std::string HtmlLimits::apply(std::string_view html) const
{
    if (html.size() > maxBytes)
        html = html.substr(0, maxBytes);
    std::string out;
    out.reserve(html.size());
    std::vector<std::string> open;
    // Per name, how many start tags were dropped for depth; that many later end tags of the name
    // are swallowed too, instead of closing an outer element.
    std::map<std::string, int> dropped;
    std::size_t elements = 0;
    double tableCost = 0;
    std::size_t i = 0;
    while (i < html.size()) {
        std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) {
            out.append(html.substr(i));
            break;
        }
        out.append(html.substr(i, lt - i));
        i = lt;
        if (i + 1 >= html.size()) {
            out.push_back('<');
            break;
        }
        char next = html[i + 1];
        if (next == '!') {
            std::size_t end = html.compare(i, 4, "<!--") == 0 ? html.find("-->", i + 4) : html.find('>', i);
            // html[end] is '-' only when end came from "-->", so a comment skips 3 bytes and a
            // declaration 1; an unclosed one runs to the end.
            std::size_t stop = end == std::string_view::npos ? html.size() : end + (html[end] == '-' ? 3 : 1);
            out.append(html.substr(i, stop - i));
            i = stop;
            continue;
        }
        bool closing = next == '/';
        std::size_t nameAt = i + (closing ? 2 : 1);
        // A '<' not followed by a letter, as in "a < b", is copied as text and the scan moves on
        // one byte.
        if (nameAt >= html.size() || !isAsciiLetter(html[nameAt])) {
            out.push_back('<');
            ++i;
            continue;
        }
        std::size_t end = tagEnd(html, i);
        if (end == std::string_view::npos)
            break; // an unterminated tag at the very end says nothing
        std::string name = lowerName(html, nameAt);
        std::string_view tag = html.substr(i, end - i);
        i = end;

        if (closing) {
            if (auto d = dropped.find(name); d != dropped.end() && d->second > 0) {
                --d->second;
                continue;
            }
            // Searches from the innermost element; a match pops it and everything opened inside
            // it, e.g. [div, span, b] with </span> leaves [div]. An unmatched end tag is still
            // copied.
            auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend())
                open.erase(std::next(match).base(), open.end());
            out.append(tag);
            continue;
        }

        if (++elements > maxElements)
            break;
        // Each element costs tableCostGrowth to the power of its enclosing tables: with growth 2,
        // one inside 3 tables adds 8, one outside any adds 0.
        const int tables = static_cast<int>(std::count(open.begin(), open.end(), "table"));
        tableCost += tables > 0 ? std::pow(tableCostGrowth, tables) : 0;
        if (tableCost > maxTableCost)
            break;
        bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        bool nests = !selfClosing && !isOneOf(name, kVoid) && !isOneOf(name, kOptionalEnd);
        // Only nesting tags are dropped here; void and optional-end tags add no depth.
        if (nests && (static_cast<int>(open.size()) >= maxDepth || (name == "table" && tables >= maxTableDepth))) {
            ++dropped[name];
            continue;
        }
        out.append(tag);
        if (isOneOf(name, kRawText) && !selfClosing) {
            // Skip to the element's own end tag; its content is not markup.
            std::size_t close = i;
            // A '</' followed by another name is content; the name is compared case-insensitively.
            // With no such end tag, the rest of the text is content.
            for (;;) {
                close = html.find("</", close);
                if (close == std::string_view::npos || close + 2 + name.size() > html.size())
                    break;
                if (g_ascii_strncasecmp(html.data() + close + 2, name.c_str(), name.size()) == 0)
                    break;
                close += 2;
            }
            // The end tag left at stop meets no stack entry on the next step and is simply copied.
            std::size_t stop = close == std::string_view::npos ? html.size() : close;
            out.append(html.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (nests)
            open.push_back(name);
    }
    return validUtf8(out);
}

} // namespace sf

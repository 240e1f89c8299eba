// The key input helpers: the first responder as an input, UTF-8 character counting and the
// text an input accepts.
#include "ui/input/UIKeyboard.h"

#include <algorithm>
#include <memory>

#include <glib.h>

namespace sf {

namespace {

// The length of the character that starts at i: a lead byte takes up to three continuation
// bytes that follow it; any other byte stands alone.
std::size_t characterLength(std::string_view text, std::size_t i)
{
    std::size_t n = 1;
    if ((static_cast<unsigned char>(text[i]) & 0xc0) == 0xc0) {
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xc0) == 0x80 && n < 4)
            ++n;
    }
    return n;
}

// Control characters (the C0 codes, DEL and the C1 codes) and the bidirectional embedding,
// override and isolate codes, which would turn the text around where it is shown.
bool isControl(gunichar c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

UIKeyInput* UIKeyInput::current()
{
    return dynamic_cast<UIKeyInput*>(UIResponder::currentFirstResponder().get());
}

std::vector<std::string> UIKeyInput::characters(const std::string& text)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = characterLength(text, i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t UIKeyInput::characterCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += characterLength(text, i))
        ++count;
    return count;
}

std::size_t UIKeyInput::byteOffset(std::string_view text, std::size_t characterIndex)
{
    std::size_t offset = 0;
    for (std::size_t i = 0; i < characterIndex && offset < text.size(); ++i)
        offset += characterLength(text, offset);
    return offset;
}

std::size_t UIKeyInput::previousCharacter(std::string_view text, std::size_t offset)
{
    offset = std::min(offset, text.size());
    if (offset == 0)
        return 0;
    std::size_t start = offset - 1;
    // Back over continuation bytes to the lead byte, as far as the lead byte's character reaches.
    while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xc0) == 0x80)
        --start;
    if (start + characterLength(text, start) == offset)
        return start;
    return offset - 1;
}

std::string UIKeyInput::acceptable(std::string_view text, std::size_t maxCharacters)
{
    return kept(text, maxCharacters, false);
}

std::string UIKeyInput::acceptableOnOneLine(std::string_view text, std::size_t maxCharacters)
{
    return kept(text, maxCharacters, true);
}

std::string UIKeyInput::kept(std::string_view text, std::size_t maxCharacters, bool oneLine)
{
    static constexpr std::string_view kReplacement = "\xef\xbf\xbd";
    std::string taken;
    taken.reserve(std::min(text.size(), maxCharacters * 4));
    std::size_t count = 0;
    // Character by character, so that dropping one never joins the bytes around it into another.
    for (std::size_t i = 0; i < text.size() && count < maxCharacters;) {
        // NUL is never taken (and glib would read it as a character cut short).
        if (text[i] == '\0') {
            ++i;
            continue;
        }
        const gunichar c = g_utf8_get_char_validated(text.data() + i, static_cast<gssize>(characterLength(text, i)));
        if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
            // A byte that is not UTF-8 becomes U+FFFD.
            taken += kReplacement;
            ++count;
            ++i;
            continue;
        }
        const auto n = static_cast<std::size_t>(g_unichar_to_utf8(c, nullptr));
        if (!(oneLine && isControl(c))) {
            taken.append(text.substr(i, n));
            ++count;
        }
        i += n;
    }
    return taken;
}

void UIKeyInput::typeEach(const std::string& text, const std::function<bool()>& full,
    const std::function<void(const std::string&)>& type)
{
    std::string accepted = acceptable(text);
    std::string_view rest(accepted);
    while (!rest.empty() && !full()) {
        std::size_t size = characterLength(rest, 0);
        type(std::string(rest.substr(0, size)));
        rest.remove_prefix(size);
    }
}

} // namespace sf

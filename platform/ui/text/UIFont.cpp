/*
 * Builds fonts as plain values and maps them to Pango description text. It reads ascent and
 * descent from the shared text context, and it gets line heights and text sizes by building a
 * TextLayout, the same as the drawing code does. Line heights are kept in a static list, so each
 * distinct font is laid out only once.
 */
#include "ui/text/UIFont.h"

#include <pango/pangocairo.h>
#include <utility>
#include <vector>

#include "ui/text/TextContext.h"
#include "ui/text/TextLayout.h"

namespace sf {

namespace {

// Chinese-capable face used for the system font and as every font's fallback.
constexpr const char* systemFamily = "WenQuanYi Micro Hei";

bool startsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can only find the prefix at index 0, so this is a prefix
    // test.
    return text.rfind(prefix, 0) == 0;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    // The size check comes first so that text.size() - suffix.size() cannot wrap around for a
    // shorter text.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

UIFont UIFont::systemFontOfSize(CGFloat size)
{
    return { {}, size, false };
}

UIFont UIFont::boldSystemFontOfSize(CGFloat size)
{
    return { {}, size, true };
}

UIFont UIFont::fontWithName(const std::string& name, CGFloat size)
{
    // The whole name stays the family. "Helvetica-Bold" is bold with family "Helvetica-Bold", and
    // "-Medium" also selects bold.
    bool bold = endsWith(name, "-Bold") || endsWith(name, "-Semibold") || endsWith(name, "-Medium");
    return { name, size, bold };
}

UIFont UIFont::fontWithSize(CGFloat size) const
{
    UIFont copy = *this;
    copy.m_size = size;
    return copy;
}

std::string UIFont::fontName() const
{
    if (isSystem())
        return m_bold ? "System-Bold" : "System";
    return m_family;
}

std::string UIFont::pangoDescription() const
{
    // Only Helvetica and Arial names get DejaVu Sans ahead of the system face. Any other family,
    // such as "PingFangSC-Regular", gives just the system face. For example, bold "Arial" gives
    // "DejaVu Sans,WenQuanYi Micro Hei Bold".
    std::string families = systemFamily;
    if (startsWith(m_family, "Helvetica") || startsWith(m_family, "Arial"))
        families = std::string("DejaVu Sans,") + systemFamily;
    return families + (m_bold ? " Bold" : "");
}

CGFloat UIFont::ascender() const
{
    PangoFontDescription* description = TextContext::describe(*this);
    PangoFontMetrics* metrics = pango_context_get_metrics(TextContext::shared(), description, nullptr);
    // Pango metrics are in Pango units; dividing by PANGO_SCALE gives points.
    CGFloat value = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
    // The metrics and the description are both owned here, so both are released before returning.
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return value;
}

CGFloat UIFont::descender() const
{
    PangoFontDescription* description = TextContext::describe(*this);
    PangoFontMetrics* metrics = pango_context_get_metrics(TextContext::shared(), description, nullptr);
    CGFloat value = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);
    pango_font_description_free(description);
    return value;
}

CGFloat UIFont::lineHeight() const
{
    // Text views ask on every draw; a font's metrics never change, and apps use a handful of fonts.
    static std::vector<std::pair<UIFont, CGFloat>> known;
    // The lookup is a linear scan comparing family, size and weight.
    for (const auto& [font, height] : known) {
        if (font == *this)
            return height;
    }
    TextStyle style;
    style.font = *this;
    style.numberOfLines = 1;
    // The height is the height of a one-line, unwrapped layout of "A", so it matches a one-line
    // label drawn in this font.
    CGFloat height = TextLayout(AttributedString("A"), style, 0).size().height;
    known.emplace_back(*this, height);
    return height;
}

CGSize UIFont::measure(const std::string& text, const UIFont& font, CGSize limit, bool wrapWords)
{
    // Empty text returns a zero size without building a layout.
    if (text.empty())
        return {};
    TextStyle style;
    style.font = font;
    style.numberOfLines = 0;
    style.lineBreakMode = wrapWords ? NSLineBreakMode::ByWordWrapping : NSLineBreakMode::ByClipping;
    CGFloat width = wrapWords ? limit.width : 0;
    TextLayout layout(AttributedString(text), style, width, limit.height);
    CGSize size = layout.size();
    if (limit.width > 0 && size.width > limit.width)
        size.width = limit.width;
    return size;
}

} // namespace sf

/*
 * Wraps a Pango layout built from an attributed string and a text style: runs become Pango
 * attributes, the style sets alignment, wrapping and either an ellipsis or whole-line clipping,
 * and the resulting size is measured once. draw paints the layout with Cairo at a given origin,
 * clipping to the lines kept. Layouts are immutable once built.
 */
#include "ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

#include "ui/graphics/CGContext.h"
#include "ui/text/TextContext.h"

namespace sf {

namespace {

guint16 channel(double component)
{
    // Clamps to 0...1 and scales to 16 bits: 0.5 becomes lround(32767.5) = 32768.
    return static_cast<guint16>(std::lround(std::clamp(component, 0.0, 1.0) * 65535));
}

void addAttributes(PangoAttrList* list, const AttributedString& text)
{
    for (const auto& run : text.runs()) {
        // Character ranges become byte offsets, which is what Pango's attribute indexes use.
        auto start = static_cast<guint>(text.byteOffset(run.range.location));
        auto end = static_cast<guint>(text.byteOffset(run.range.location + run.range.length));
        if (run.color) {
            PangoAttribute* colour = pango_attr_foreground_new(channel(run.color->red()),
                channel(run.color->green()), channel(run.color->blue()));
            colour->start_index = start;
            colour->end_index = end;
            pango_attr_list_insert(list, colour);
            // Alpha is kept at least 1 out of 65535, so a fully transparent run colour still
            // yields a nonzero alpha attribute.
            PangoAttribute* alpha = pango_attr_foreground_alpha_new(std::max<guint16>(1, channel(run.color->alpha())));
            alpha->start_index = start;
            alpha->end_index = end;
            pango_attr_list_insert(list, alpha);
        }
        if (run.font) {
            PangoFontDescription* description = TextContext::describe(*run.font);
            PangoAttribute* font = pango_attr_font_desc_new(description);
            // Pango copies the description into the attribute, so ours is freed at once.
            pango_font_description_free(description);
            font->start_index = start;
            font->end_index = end;
            pango_attr_list_insert(list, font);
        }
    }
}

PangoEllipsizeMode ellipsisFor(NSLineBreakMode mode)
{
    switch (mode) {
    case NSLineBreakMode::ByTruncatingHead:
        return PANGO_ELLIPSIZE_START;
    case NSLineBreakMode::ByTruncatingMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case NSLineBreakMode::ByTruncatingTail:
        return PANGO_ELLIPSIZE_END;
    // Wrapping and clipping modes have no ellipsis.
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

CGSize logicalSize(PangoLayout* layout)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Pango extents are in Pango units, so dividing by PANGO_SCALE gives points.
    return { logical.width / double(PANGO_SCALE), logical.height / double(PANGO_SCALE) };
}

// The height of the first n lines, for clipping without an ellipsis.
CGFloat heightOfLines(PangoLayout* layout, int n)
{
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    CGFloat bottom = 0;
    int index = 0;
    do {
        // Stops after n lines or at the last line; n beyond the line count gives the full height,
        // and n of 0 gives 0.
        if (index++ >= n)
            break;
        PangoRectangle rect;
        pango_layout_iter_get_line_extents(iter, nullptr, &rect);
        bottom = (rect.y + rect.height) / double(PANGO_SCALE);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return bottom;
}

} // namespace

TextLayout::TextLayout(const AttributedString& text, const TextStyle& style, CGFloat width, CGFloat maxHeight)
    : m_color(style.color)
{
    m_layout = pango_layout_new(TextContext::shared());
    const std::string& raw = text.string();
    // Byte offsets in the runs match only the untouched text, so attributes are applied only when
    // it is valid UTF-8.
    bool valid = g_utf8_validate(raw.data(), static_cast<gssize>(raw.size()), nullptr);
    if (valid) {
        pango_layout_set_text(m_layout, raw.c_str(), static_cast<int>(raw.size()));
    } else {
        // Broken bytes show as replacement characters; the runs' offsets no longer apply.
        gchar* repaired = g_utf8_make_valid(raw.data(), static_cast<gssize>(raw.size()));
        pango_layout_set_text(m_layout, repaired, -1);
        g_free(repaired);
    }
    PangoFontDescription* description = TextContext::describe(style.font);
    pango_layout_set_font_description(m_layout, description);
    pango_font_description_free(description);
    PangoAttrList* attributes = pango_attr_list_new();
    if (valid)
        addAttributes(attributes, text);
    pango_layout_set_attributes(m_layout, attributes);
    pango_attr_list_unref(attributes);

    switch (style.alignment) {
    case NSTextAlignment::Center:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_CENTER);
        break;
    case NSTextAlignment::Right:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_RIGHT);
        break;
    case NSTextAlignment::Justified:
        pango_layout_set_justify(m_layout, TRUE);
        break;
    default:
        pango_layout_set_alignment(m_layout, PANGO_ALIGN_LEFT);
        break;
    }

    // A zero, negative or infinite width leaves lines unwrapped; wrapped widths are capped at 1e6.
    bool wraps = width > 0 && std::isfinite(width);
    if (wraps) {
        pango_layout_set_width(m_layout, static_cast<int>(std::min(width, 1e6) * PANGO_SCALE));
        pango_layout_set_wrap(m_layout, style.lineBreakMode == NSLineBreakMode::ByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    }
    PangoEllipsizeMode ellipsis = ellipsisFor(style.lineBreakMode);
    // A negative line count is treated as 0, meaning no line limit.
    int lines = std::max(0, style.numberOfLines);
    bool heightLimited = maxHeight > 0 && std::isfinite(maxHeight);

    // Pango ellipsizes to one line unless a line or height limit is set, so unlimited text wraps plainly.
    if (ellipsis != PANGO_ELLIPSIZE_NONE && wraps && (lines > 0 || heightLimited)) {
        pango_layout_set_ellipsize(m_layout, ellipsis);
        if (lines > 0)
            pango_layout_set_height(m_layout, -lines);
        // The height limit replaces the line limit when there is none, or when line-limited text
        // is still taller than maxHeight.
        if (heightLimited && (lines == 0 || logicalSize(m_layout).height > maxHeight))
            pango_layout_set_height(m_layout, static_cast<int>(std::min(maxHeight, 1e6) * PANGO_SCALE));
        m_size = logicalSize(m_layout);
        return;
    }
    // Clipping and plain wrapping: keep whole lines up to the limits.
    m_size = logicalSize(m_layout);
    int total = pango_layout_get_line_count(m_layout);
    int keep = lines > 0 ? std::min(lines, total) : total;
    if (heightLimited) {
        // Drops lines from the bottom until the rest fit, keeping at least one: five 20-high lines
        // with maxHeight 50 keep 2 (40), since 3 lines give 60. The 0.01 absorbs rounding.
        while (keep > 1 && heightOfLines(m_layout, keep) > maxHeight + 0.01)
            --keep;
    }
    // m_clippedLines is set only when lines were actually dropped; it drives both isTruncated and
    // the clip in draw.
    if (keep < total) {
        m_size.height = heightOfLines(m_layout, keep);
        m_clippedLines = keep;
    }
}

TextLayout::~TextLayout()
{
    if (m_layout)
        g_object_unref(m_layout);
}

bool TextLayout::isTruncated() const
{
    // True when Pango ellipsized or whole lines were cut off.
    return pango_layout_is_ellipsized(m_layout) || (m_clippedLines > 0);
}

void TextLayout::draw(CGContext& context, CGPoint origin) const
{
    cairo_t* cr = context.cairo();
    cairo_save(cr);
    // Clips to the kept lines' height so the dropped lines are not painted.
    if (m_clippedLines > 0) {
        PangoRectangle logical;
        pango_layout_get_extents(m_layout, nullptr, &logical);
        cairo_rectangle(cr, origin.x + logical.x / double(PANGO_SCALE), origin.y,
            std::max(logical.width / double(PANGO_SCALE), 1e6), m_size.height);
        cairo_clip(cr);
    }
    // The style colour is the default source; coloured runs override it through their attributes.
    cairo_set_source_rgba(cr, m_color.red(), m_color.green(), m_color.blue(), m_color.alpha());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, m_layout);
    cairo_restore(cr);
}

} // namespace sf

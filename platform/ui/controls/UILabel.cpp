/*
 * Holds the text and a base TextStyle, derives the style actually drawn from the highlight,
 * enabled and shrink-to-fit settings, and lays text out through a cache, so measuring, truncation
 * checks and drawing share layouts. Setters change one field and redraw only on a real change.
 * sizeThatFits measures with the base style, while drawing and isTruncated use the derived style
 * in the current bounds.
 */
#include "ui/controls/UILabel.h"

#include <cmath>

#include "ui/graphics/CGContext.h"

namespace sf {

UILabel::UILabel()
{
    setUserInteractionEnabled(false);
}

UILabel::UILabel(const CGRect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
}

void UILabel::setText(const std::string& text)
{
    // When the current text carries runs, an equal string still replaces it with a plain
    // AttributedString.
    if (m_text.string() == text && m_text.runs().empty())
        return;
    m_text = AttributedString(text);
    setNeedsDisplay();
}

void UILabel::setAttributedText(const AttributedString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    setNeedsDisplay();
}

void UILabel::setFont(const UIFont& font)
{
    if (m_style.font == font)
        return;
    m_style.font = font;
    setNeedsDisplay();
}

void UILabel::setTextColor(const UIColor& color)
{
    if (m_style.color == color)
        return;
    m_style.color = color;
    setNeedsDisplay();
}

void UILabel::setHighlightedTextColor(const UIColor& color)
{
    if (m_highlightedColor == color)
        return;
    m_highlightedColor = color;
    setNeedsDisplay();
}

void UILabel::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment)
{
    if (m_style.alignment == alignment)
        return;
    m_style.alignment = alignment;
    setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines)
{
    if (m_style.numberOfLines == lines)
        return;
    // Negative counts are stored as 0.
    m_style.numberOfLines = lines < 0 ? 0 : lines;
    setNeedsDisplay();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode)
{
    if (m_style.lineBreakMode == mode)
        return;
    m_style.lineBreakMode = mode;
    setNeedsDisplay();
}

void UILabel::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    setNeedsDisplay();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts)
{
    if (m_adjustsFontSize == adjusts)
        return;
    m_adjustsFontSize = adjusts;
    setNeedsDisplay();
}

TextStyle UILabel::currentStyle() const
{
    TextStyle style = m_style;
    if (m_highlighted && m_highlightedColor)
        style.color = *m_highlightedColor;
    // A disabled label draws at half its colour's alpha, so 1.0 becomes 0.5.
    if (!m_enabled)
        style.color = style.color.colorWithAlphaComponent(style.color.alpha() * 0.5);
    // A one-line label that shrinks to fit tries smaller sizes down to half its font size.
    if (m_adjustsFontSize && style.numberOfLines == 1 && bounds().size.width > 0) {
        CGFloat size = style.font.pointSize();
        // Steps down by half a point while above half the base size: a 17-point font tries 17,
        // 16.5, … 9, and if 9 is still too wide it ends on 8.5 without measuring it.
        while (size > m_style.font.pointSize() / 2) {
            TextStyle probe = style;
            probe.font = style.font.fontWithSize(size);
            probe.lineBreakMode = NSLineBreakMode::ByClipping;
            // Width 0 lays out unbounded, so the probe reports the full one-line width.
            if (TextLayout(m_text, probe, 0).size().width <= bounds().size.width)
                break;
            size -= 0.5;
        }
        style.font = style.font.fontWithSize(size);
    }
    return style;
}

CGSize UILabel::sizeThatFits(CGSize size) const
{
    if (m_text.string().empty())
        return {};
    // One line never wraps when measuring; the platform reports the single line's full width.
    CGFloat width = m_style.numberOfLines == 1 ? 0 : size.width;
    // Measured with the base style, so neither shrinking nor the highlight colour changes the
    // reported size; both sides are rounded up to whole points.
    CGSize fit = m_layouts.layout(m_text, m_style, width, 0).size();
    return { std::ceil(fit.width), std::ceil(fit.height) };
}

const TextLayout& UILabel::layoutInBounds() const
{
    CGRect b = bounds();
    return m_layouts.layout(m_text, currentStyle(), b.size.width, b.size.height);
}

CGRect UILabel::textRectForBounds(const CGRect& bounds) const
{
    CGSize size = m_layouts.layout(m_text, currentStyle(), bounds.size.width, bounds.size.height).size();
    // Height is capped at the bounds and the rect is centred vertically, matching where drawRect
    // puts the text.
    CGFloat height = std::fmin(size.height, bounds.size.height);
    return { bounds.origin.x, bounds.origin.y + (bounds.size.height - height) / 2, bounds.size.width, height };
}

bool UILabel::isTruncated() const
{
    CGRect b = bounds();
    if (m_text.string().empty() || b.size.width <= 0)
        return false;
    return layoutInBounds().isTruncated();
}

void UILabel::drawRect(CGContext& context, const CGRect& rect)
{
    CGRect b = bounds();
    if (m_text.string().empty() || b.size.width <= 0 || b.size.height <= 0)
        return;
    const TextLayout& layout = layoutInBounds();
    // Text taller than the bounds gets a negative offset, so it overflows equally above and below,
    // and the clip cuts both ends.
    CGFloat y = b.origin.y + (b.size.height - layout.size().height) / 2;
    context.saveGState();
    context.clipToRect(b);
    layout.draw(context, { b.origin.x, y });
    context.restoreGState();
}

} // namespace sf

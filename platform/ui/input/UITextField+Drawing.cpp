// Text field layout and drawing: the text, clear button and side-view rects, the border, text and caret.
#include <algorithm>
#include <cmath>

#include "ui/graphics/CGContext.h"
#include "ui/input/UITextField.h"

namespace sf {

namespace {

const UIColor kPlaceholderColor { 0.78, 0.78, 0.80 };
const UIColor kClearButtonColor { 0.56, 0.56, 0.58 };
constexpr CGFloat kClearButtonSize = 19;

// Inset of the text from each side edge: 0 with no border, 7 for RoundedRect, and 4 for Line and
// Bezel through the default case.
CGFloat padding(UITextBorderStyle style)
{
    switch (style) {
    case UITextBorderStyle::None:
        return 0;
    case UITextBorderStyle::RoundedRect:
        return 7;
    default:
        return 4;
    }
}

} // namespace

TextStyle UITextField::textStyle(bool placeholder) const
{
    TextStyle style;
    style.font = m_font;
    // The placeholder is drawn in its own grey; clipping keeps the text on one line.
    style.color = placeholder ? kPlaceholderColor : m_textColor;
    style.lineBreakMode = NSLineBreakMode::ByClipping;
    return style;
}

bool UITextField::isClearButtonVisible() const
{
    // The clear button needs both some text and a mode that is visible in the current editing
    // state.
    return hasText() && isModeVisible(m_clearMode);
}

CGRect UITextField::leftViewRectForBounds(const CGRect& bounds) const
{
    if (!m_leftView)
        return {};
    CGSize size = m_leftView->frame().size;
    // The left view keeps its own size and is centred vertically; in a field 30 points tall, a
    // view 20 points tall goes at y 5.
    return { 0, (bounds.height() - size.height) / 2, size.width, size.height };
}

CGRect UITextField::rightViewRectForBounds(const CGRect& bounds) const
{
    if (!m_rightView)
        return {};
    CGSize size = m_rightView->frame().size;
    return { bounds.width() - size.width, (bounds.height() - size.height) / 2, size.width, size.height };
}

CGRect UITextField::clearButtonRectForBounds(const CGRect& bounds) const
{
    // The 19-point clear button sits 6 points in from the right edge, or 4 points left of a
    // visible right view. In a field 200 points wide with no right view it starts at x 175.
    CGFloat right = bounds.width() - 6;
    if (m_rightView && isModeVisible(m_rightMode))
        right = rightViewRectForBounds(bounds).minX() - 4;
    return { right - kClearButtonSize, (bounds.height() - kClearButtonSize) / 2, kClearButtonSize, kClearButtonSize };
}

// The text runs from the padding, or from the left view's right edge if that is further in, to 4
// points before the clear button or to the right view. Example: a RoundedRect field 200 wide with
// a clear button gives left 7, right 171 and width 164. The width never goes below 0.
CGRect UITextField::textRectForBounds(const CGRect& bounds) const
{
    CGFloat left = padding(m_borderStyle);
    CGFloat right = bounds.width() - padding(m_borderStyle);
    if (m_leftView && isModeVisible(m_leftMode))
        left = std::max(left, leftViewRectForBounds(bounds).maxX());
    if (isClearButtonVisible())
        right = clearButtonRectForBounds(bounds).minX() - 4;
    else if (m_rightView && isModeVisible(m_rightMode))
        right = rightViewRectForBounds(bounds).minX();
    return { left, 0, std::max<CGFloat>(0, right - left), bounds.height() };
}

CGSize UITextField::sizeThatFits(CGSize size) const
{
    CGFloat pad = padding(m_borderStyle);
    // The size ignores the proposed size. The placeholder is measured when there is no text, and
    // secure text is measured as its bullets.
    const std::string& shown = m_text.empty() ? m_placeholder : displayText();
    CGSize text = shown.empty() ? CGSize {} : m_layouts.layout(AttributedString(shown), textStyle(m_text.empty()), 0).size();
    // The height is the line height rounded up, plus 12 for any border style other than None.
    return { text.width + pad * 2, std::ceil(m_font.lineHeight()) + (m_borderStyle == UITextBorderStyle::None ? 0 : 12) };
}

void UITextField::layoutSubviews()
{
    // Side views that are hidden by their mode are still given a frame.
    if (m_leftView) {
        m_leftView->setHidden(!isModeVisible(m_leftMode));
        m_leftView->setFrame(leftViewRectForBounds(bounds()));
    }
    if (m_rightView) {
        m_rightView->setHidden(!isModeVisible(m_rightMode));
        m_rightView->setFrame(rightViewRectForBounds(bounds()));
    }
}

void UITextField::drawRect(CGContext& context, const CGRect& rect)
{
    CGRect box = bounds();
    switch (m_borderStyle) {
    case UITextBorderStyle::None:
        break;
    case UITextBorderStyle::Line:
        context.setStrokeColor(UIColor::blackColor());
        context.setLineWidth(1);
        // The rect is inset by half the line width so the 1-point stroke falls inside the bounds.
        context.strokeRect(box.insetBy(0.5, 0.5));
        break;
    case UITextBorderStyle::Bezel:
        context.setStrokeColor(UIColor::grayColor());
        context.setLineWidth(1);
        context.strokeRect(box.insetBy(0.5, 0.5));
        break;
    case UITextBorderStyle::RoundedRect:
        context.setStrokeColor(UIColor::colorWithWhite(0.8));
        context.setLineWidth(0.5);
        context.beginPath();
        context.addRoundedRect(box.insetBy(0.25, 0.25), 5);
        context.strokePath();
        break;
    }

    // Drawing order is border, then selection highlight, text and caret inside the text clip, then
    // the clear button outside the clip.
    CGRect textRect = textRectForBounds(box);
    bool showPlaceholder = m_text.empty();
    std::string shown = showPlaceholder ? m_placeholder : displayText();
    CGFloat x = textOriginX(textRect, shown);
    CGFloat lineHeight = m_font.lineHeight();
    CGFloat y = textRect.minY() + (textRect.height() - lineHeight) / 2;

    context.saveGState();
    // The clip is widened by 2 points on each side so a 2-point caret at either edge is not cut
    // off.
    context.clipToRect(textRect.insetBy(-2, 0));
    NSRange selection = selectedRange();
    // The selection is filled with the tint at 25% alpha. Its edges are the widths of the shown
    // text, bullets for a secure field, up to each end of the selection.
    if (m_editing && selection.length > 0) {
        CGFloat from = prefixWidth(shown, selection.location);
        CGFloat to = prefixWidth(shown, selection.location + selection.length);
        context.setFillColor(tintColor().colorWithAlphaComponent(0.25));
        context.fillRect({ x + from, y, to - from, lineHeight });
    }
    if (!shown.empty())
        m_layouts.layout(AttributedString(shown), textStyle(showPlaceholder), 0).draw(context, { x, y });
    // The caret is drawn only in the on phase of its blink and only when nothing is selected. Over
    // a placeholder it sits at the start, the middle or 2 points before the right edge, according
    // to alignment; otherwise it sits after m_caret characters.
    if (m_editing && m_caretOn && selection.length == 0) {
        CGFloat caretX = x;
        if (showPlaceholder && m_alignment == NSTextAlignment::Center)
            caretX = textRect.midX();
        else if (showPlaceholder && m_alignment == NSTextAlignment::Right)
            caretX = textRect.maxX() - 2;
        else if (!showPlaceholder)
            caretX += prefixWidth(shown, m_caret);
        context.setFillColor(tintColor());
        context.fillRect({ caretX, y, 2, lineHeight });
    }
    context.restoreGState();

    if (isClearButtonVisible()) {
        CGRect clear = clearButtonRectForBounds(box);
        context.setFillColor(kClearButtonColor);
        context.fillEllipseInRect(clear);
        context.setStrokeColor(UIColor::whiteColor());
        context.setLineWidth(1.5);
        context.setLineCap(CGLineCap::Round);
        // The white cross is inset 6 points inside the 19-point circle, which leaves a 7-point
        // cross.
        CGRect cross = clear.insetBy(6, 6);
        context.beginPath();
        context.moveTo({ cross.minX(), cross.minY() });
        context.addLineTo({ cross.maxX(), cross.maxY() });
        context.moveTo({ cross.maxX(), cross.minY() });
        context.addLineTo({ cross.minX(), cross.maxY() });
        context.strokePath();
    }
}

} // namespace sf

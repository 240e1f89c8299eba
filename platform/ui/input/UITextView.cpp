/*
 * Implements an editable multi-line text view on top of a scroll view. The text is kept as UTF-8
 * with a cached character count. It is re-wrapped into lines by font measurement whenever it is
 * measured or drawn, and the content height follows the line count. Edits go through replace,
 * which asks the delegate, splices the bytes, resizes and scrolls the content, then reports the
 * change. Becoming first responder asks the delegate, starts a repeating blink timer and shows the
 * shared keyboard; resigning undoes these in turn. The caret is only ever drawn after the end of
 * the last line.
 */
#include "ui/input/UITextView.h"

#include <algorithm>
#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/graphics/CGContext.h"

namespace sf {

namespace {

// Each firing of the repeating blink timer flips the caret, so it stays on for one interval and
// off for the next.
constexpr double kBlinkInterval = 0.5;

} // namespace

UITextView::UITextView()
{
    setBackgroundColor(UIColor::whiteColor());
}

UITextView::UITextView(const CGRect& frame)
    : UIScrollView(frame)
{
    setBackgroundColor(UIColor::whiteColor());
}

UITextView::~UITextView()
{
    // Without this, the shared keyboard would be left showing for a view that no longer exists.
    if (m_editing)
        UIKeyboard::shared()->hide();
}

void UITextView::setText(const std::string& text)
{
    // The comparison is made after filtering, so setting text that filters to the current text
    // does nothing.
    std::string accepted = UIKeyInput::acceptable(text);
    if (m_text == accepted)
        return;
    m_text = std::move(accepted);
    m_length = UIKeyInput::characterCount(m_text);
    // Passing false means changes made by code neither scroll to the end nor notify the delegate.
    textChanged(false);
}

void UITextView::setFont(const UIFont& font)
{
    if (m_font == font)
        return;
    m_font = font;
    textChanged(false);
}

void UITextView::setTextColor(const UIColor& color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    setNeedsDisplay();
}

void UITextView::setTextAlignment(NSTextAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    setNeedsDisplay();
}

void UITextView::setEditable(bool editable)
{
    m_editable = editable;
    // Turning editing off while editing ends the edit through the normal resign path, delegate
    // questions included.
    if (!editable && isFirstResponder())
        resignFirstResponder();
}

void UITextView::setTextContainerInset(const UIEdgeInsets& inset)
{
    if (m_inset == inset)
        return;
    m_inset = inset;
    textChanged(false);
}

void UITextView::setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate)
{
    m_delegate = delegate;
    // The same object also gets the scroll view's reports; it is handed over as a weak pointer, so
    // the view does not own it.
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(delegate));
}

std::vector<std::string> UITextView::lines() const
{
    // The width is kept at least 1, so a view narrower than its insets still wraps, one character
    // per line, because the first character of a line is always taken.
    const CGFloat width = std::max<CGFloat>(1, bounds().width() - m_inset.left - m_inset.right);
    std::vector<std::string> out;
    std::string line;
    std::size_t lastSpace = std::string::npos; // byte offset just after the last space of line
    // For example, if "hello wor" fits but "hello worl" does not, lastSpace is 6 when "l"
    // overflows, so "hello " is pushed and the new line is "worl".
    for (const auto& character : UIKeyInput::characters(m_text)) {
        if (character == "\n") {
            out.push_back(line);
            line.clear();
            lastSpace = std::string::npos;
            continue;
        }
        std::string longer = line + character;
        if (!line.empty() && m_font.sizeOfText(longer).width > width) {
            // A space is never carried to the next line, so a new line never starts with the space
            // that broke it.
            if (character == " ") {
                // A space at the edge hangs at the end of its line.
                out.push_back(std::move(longer));
                line.clear();
                lastSpace = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos) {
                out.push_back(line.substr(0, lastSpace));
                line = line.substr(lastSpace).append(character);
            } else {
                out.push_back(line);
                line = character;
            }
            lastSpace = std::string::npos;
        } else {
            line = std::move(longer);
        }
        if (character == " ")
            lastSpace = line.size();
    }
    // The last line is always pushed, so empty text gives one empty line and text ending in "\n"
    // gives an empty last line for the caret.
    out.push_back(line);
    return out;
}

TextStyle UITextView::style() const
{
    TextStyle style;
    style.font = m_font;
    style.color = m_textColor;
    style.alignment = m_alignment;
    // Lines arrive already wrapped by lines(), so the layout only clips and never breaks them
    // again.
    style.lineBreakMode = NSLineBreakMode::ByClipping;
    return style;
}

void UITextView::textChanged(bool scrollToCaret)
{
    CGFloat lineHeight = m_font.lineHeight();
    // For example, 10 lines of 15 points with insets of 8 and 8 give 166; with a bounds height of
    // 100, scrolling to the caret sets the offset to 66.
    CGFloat height = static_cast<CGFloat>(lines().size()) * lineHeight + m_inset.top + m_inset.bottom;
    setContentSize({ bounds().width(), std::max(height, bounds().height()) });
    if (scrollToCaret)
        setContentOffset(clampedContentOffset({ 0, height - bounds().height() }));
    // The caret is shown solid right after any change instead of waiting for the next blink.
    m_caretOn = true;
    setNeedsDisplay();
}

bool UITextView::replace(NSRange range, const std::string& replacement)
{
    // The delegate calls below may drop the last outside owner, so the view holds itself until it
    // returns.
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->shouldChangeTextInRange(*this, range, replacement))
        return false;
    // The delegate may have set the text meanwhile. Typing and deleting happen at the end.
    range.location = std::min(range.location, m_length);
    // After the location is clamped it is at most m_length, so this subtraction cannot wrap; a
    // range of {5,0} on text shrunk to 3 characters becomes {3,0}.
    range.length = std::min(range.length, m_length - range.location);
    // The end and the last character are found from the back without a scan, which covers every
    // append and backspace; other indices fall back to a scan.
    auto offsetOf = [this](std::size_t index) {
        if (index == m_length)
            return m_text.size();
        if (index + 1 == m_length)
            return UIKeyInput::previousCharacter(m_text, m_text.size());
        return UIKeyInput::byteOffset(m_text, index);
    };
    std::size_t start = offsetOf(range.location);
    std::size_t end = offsetOf(range.location + range.length);
    m_text.replace(start, end - start, replacement);
    // The count is adjusted rather than recounted; this relies on the range having been clamped to
    // real characters.
    m_length = m_length - range.length + UIKeyInput::characterCount(replacement);
    textChanged(true);
    if (auto d = delegate())
        d->textViewDidChange(*this);
    return true;
}

void UITextView::insertText(const std::string& text)
{
    auto keepAlive = weak_from_this().lock();
    // Each character is appended by its own replace, so the delegate is asked once per character;
    // the first callback reports whether the view already holds kMaxCharacters.
    UIKeyInput::typeEach(
        text, [this] { return m_length >= UIKeyInput::kMaxCharacters; },
        [this](const std::string& character) { replace({ m_length, 0 }, character); });
}

void UITextView::deleteBackward()
{
    // Only the last character is deleted, because the caret is always at the end; empty text is
    // left as is.
    if (m_length > 0)
        replace({ m_length - 1, 1 }, "");
}

bool UITextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this))
        return false;
    {
        UIKeyboard::FocusChange change;
        if (!UIScrollView::becomeFirstResponder())
            return false;
    }
    m_editing = true;
    auto weak = weakFrom(this);
    // The timer holds only a weak pointer, so it never keeps the view alive; dropping the timer on
    // resign stops the blinking.
    m_blinkTimer = Timer::scheduled(kBlinkInterval, true, [weak](Timer&) {
        if (auto self = weak.lock()) {
            self->m_caretOn = !self->m_caretOn;
            self->setNeedsDisplay();
        }
    });
    setNeedsDisplay();
    if (auto d = delegate())
        d->textViewDidBeginEditing(*this);
    // The delegate's did-begin report may have resigned the view already, so the keyboard is shown
    // only if it is still first responder.
    if (isFirstResponder())
        UIKeyboard::shared()->show(*this, *this);
    return true;
}

bool UITextView::resignFirstResponder()
{
    // A view that is not first responder skips the delegate and the editing teardown.
    if (!isFirstResponder())
        return UIScrollView::resignFirstResponder();
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this))
        return false;
    UIScrollView::resignFirstResponder();
    m_editing = false;
    m_blinkTimer.reset();
    setNeedsDisplay();
    // Editing state, the timer and the keyboard are all cleared before the delegate hears that
    // editing ended.
    UIKeyboard::shared()->hide();
    if (auto d = delegate())
        d->textViewDidEndEditing(*this);
    return true;
}

void UITextView::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    auto keepAlive = weak_from_this().lock();
    UIScrollView::touchesEnded(touches, event);
    // The base class sees the touch first; a touch that ended a scroll drag does not start
    // editing.
    if (touches.empty() || !m_editable || isDragging())
        return;
    if (bounds().contains(touches.front()->locationInView(this)) && !isFirstResponder())
        becomeFirstResponder();
}

void UITextView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    // A change of bounds width changes the wrapping, so the content height is recomputed here the
    // same way as in textChanged, but without scrolling.
    CGFloat height = static_cast<CGFloat>(lines().size()) * m_font.lineHeight() + m_inset.top + m_inset.bottom;
    CGSize size { bounds().width(), std::max(height, bounds().height()) };
    if (!(contentSize() == size))
        setContentSize(size);
}

void UITextView::drawRect(CGContext& context, const CGRect& rect)
{
    const CGFloat width = bounds().width() - m_inset.left - m_inset.right;
    const CGFloat lineHeight = m_font.lineHeight();
    auto drawn = lines();
    CGFloat y = m_inset.top;
    CGFloat lastRight = m_inset.left;
    for (const auto& line : drawn) {
        CGFloat lineWidth = line.empty() ? 0 : m_font.sizeOfText(line).width;
        CGFloat x = m_inset.left;
        if (m_alignment == NSTextAlignment::Center)
            x += (width - lineWidth) / 2;
        else if (m_alignment == NSTextAlignment::Right)
            x += width - lineWidth;
        if (!line.empty()) {
            TextLayout layout(AttributedString(line), style(), 0);
            layout.draw(context, { x, y });
        }
        // Only the last line's right edge survives the loop; the caret goes there because editing
        // always happens at the end.
        lastRight = x + lineWidth;
        y += lineHeight;
    }
    if (m_editing && m_caretOn) {
        context.setFillColor(tintColor());
        // The caret is 2 points wide in the tint colour, on the row just drawn (y has already
        // moved past it).
        context.fillRect({ lastRight, y - lineHeight, 2, lineHeight });
    }
}

} // namespace sf

/*
 * A single-line text input that holds UTF-8 text with its character count, a caret and anchor as
 * character indices, and a cached byte offset for the caret. setText, replace and clearTapped keep
 * all four in step. Keyboard input arrives through insertText and deleteBackward, which go through
 * replace; replace asks the delegate, splices the bytes and sends EditingChanged.
 * becomeFirstResponder and resignFirstResponder turn editing and the caret blink on and off and
 * show or hide the shared keyboard, asking the delegate first and telling it afterwards. Touches
 * start editing, place the caret or clear the text.
 */
#include "ui/input/UITextField.h"

#include <algorithm>

#include "foundation/RunLoop.h"

namespace sf {

namespace {

constexpr double kBlinkInterval = 0.5;

} // namespace

UITextField::UITextField() = default;

UITextField::UITextField(const CGRect& frame)
    : UIControl(frame)
{
}

UITextField::~UITextField()
{
    // A field that goes away while editing takes its keyboard with it.
    if (m_editing)
        UIKeyboard::shared()->hide();
}

void UITextField::setText(const std::string& text)
{
    // Text is cleaned and cut to the limit, and the caret goes to the end with no selection. No
    // control event is sent. Setting the same cleaned text again does nothing.
    std::string accepted = UIKeyInput::acceptableOnOneLine(text, m_maxCharacters);
    if (m_text == accepted)
        return;
    m_text = std::move(accepted);
    m_length = UIKeyInput::characterCount(m_text);
    m_caret = m_length;
    m_caretByte = m_text.size();
    m_anchor = m_caret;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setMaxCharacters(std::size_t count)
{
    // The limit is capped at kMaxCharacters. Lowering it below the current length runs setText
    // again, which truncates the text and moves the caret to the end.
    m_maxCharacters = std::min(count, UIKeyInput::kMaxCharacters);
    if (m_length > m_maxCharacters)
        setText(m_text);
}

void UITextField::setPlaceholder(const std::string& placeholder)
{
    if (m_placeholder == placeholder)
        return;
    m_placeholder = placeholder;
    setNeedsDisplay();
}

void UITextField::setFont(const UIFont& font)
{
    if (m_font == font)
        return;
    m_font = font;
    setNeedsDisplay();
}

void UITextField::setTextColor(const UIColor& color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    setNeedsDisplay();
}

void UITextField::setTextAlignment(NSTextAlignment alignment)
{
    if (m_alignment == alignment)
        return;
    m_alignment = alignment;
    setNeedsDisplay();
}

void UITextField::setBorderStyle(UITextBorderStyle style)
{
    if (m_borderStyle == style)
        return;
    m_borderStyle = style;
    // RoundedRect fills in a white background only when the background is still clear.
    if (style == UITextBorderStyle::RoundedRect && backgroundColor().isClear())
        setBackgroundColor(UIColor::whiteColor());
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setSecureTextEntry(bool secure)
{
    if (m_secure == secure)
        return;
    m_secure = secure;
    setNeedsDisplay();
}

void UITextField::setClearButtonMode(UITextFieldViewMode mode)
{
    if (m_clearMode == mode)
        return;
    m_clearMode = mode;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITextField::setLeftView(std::shared_ptr<UIView> view)
{
    if (m_leftView == view)
        return;
    // The old side view is taken out of this view before it is replaced.
    if (m_leftView)
        m_leftView->removeFromSuperview();
    m_leftView = std::move(view);
    if (m_leftView)
        addSubview(m_leftView);
    setNeedsLayout();
}

void UITextField::setLeftViewMode(UITextFieldViewMode mode)
{
    m_leftMode = mode;
    setNeedsLayout();
}

void UITextField::setRightView(std::shared_ptr<UIView> view)
{
    if (m_rightView == view)
        return;
    if (m_rightView)
        m_rightView->removeFromSuperview();
    m_rightView = std::move(view);
    if (m_rightView)
        addSubview(m_rightView);
    setNeedsLayout();
}

void UITextField::setRightViewMode(UITextFieldViewMode mode)
{
    m_rightMode = mode;
    setNeedsLayout();
}

bool UITextField::isModeVisible(UITextFieldViewMode mode) const
{
    switch (mode) {
    case UITextFieldViewMode::Never:
        return false;
    case UITextFieldViewMode::WhileEditing:
        return m_editing;
    case UITextFieldViewMode::UnlessEditing:
        return !m_editing;
    case UITextFieldViewMode::Always:
        return true;
    }
    // Reached only for values outside the enum.
    return false;
}

std::string UITextField::displayText() const
{
    if (!m_secure)
        return m_text;
    std::string bullets;
    // One bullet per character keeps widths and caret indices in line with characters.
    for (std::size_t i = m_length; i > 0; --i)
        bullets += "•";
    return bullets;
}

std::size_t UITextField::offsetOf(std::size_t index) const
{
    // Typing and deleting happen at the caret, whose byte offset is kept.
    if (index == m_caret)
        return m_caretByte;
    if (index + 1 == m_caret)
        return UIKeyInput::previousCharacter(m_text, m_caretByte);
    return UIKeyInput::byteOffset(m_text, index);
}

bool UITextField::replace(NSRange range, const std::string& replacement)
{
    auto keepAlive = weak_from_this().lock();
    // A veto returns false and leaves the text, caret and selection unchanged.
    if (auto d = delegate(); d && !d->shouldChangeCharactersInRange(*this, range, replacement))
        return false;
    // The delegate may have set the text meanwhile.
    range.location = std::min(range.location, m_length);
    range.length = std::min(range.length, m_length - range.location);
    std::size_t start = offsetOf(range.location);
    std::size_t end = range.length == 0 ? start : offsetOf(range.location + range.length);
    std::size_t added = UIKeyInput::characterCount(replacement);
    m_text.replace(start, end - start, replacement);
    m_length = m_length - range.length + added;
    // The caret lands after the inserted text and the selection collapses. Example: "abc" with {1,
    // 1} replaced by "xy" gives "axyc", length 4, caret 3, byte offset 3.
    m_caret = range.location + added;
    m_caretByte = start + replacement.size();
    m_anchor = m_caret;
    m_caretOn = true;
    setNeedsLayout();
    setNeedsDisplay();
    // Sent only after the text, length and caret are consistent.
    sendActionsForControlEvents(UIControlEventEditingChanged);
    return true;
}

void UITextField::insertText(const std::string& text)
{
    auto keepAlive = weak_from_this().lock();
    // One question per character, as if each were typed on its own key; a full field takes no
    // more. The first character replaces the selection.
    UIKeyInput::typeEach(
        UIKeyInput::acceptableOnOneLine(text), [this] { return m_length - selectedRange().length >= m_maxCharacters; },
        [this](const std::string& character) { replace(selectedRange(), character); });
}

void UITextField::deleteBackward()
{
    // With no selection and the caret at 0, nothing is deleted.
    if (NSRange selection = selectedRange(); selection.length > 0)
        replace(selection, "");
    else if (m_caret > 0)
        replace({ m_caret - 1, 1 }, "");
}

void UITextField::pressReturn()
{
    auto keepAlive = weak_from_this().lock();
    auto d = delegate();
    // With no delegate, or with one that agrees, EditingDidEndOnExit is sent.
    if (!d || d->textFieldShouldReturn(*this))
        sendActionsForControlEvents(UIControlEventEditingDidEndOnExit);
}

void UITextField::clearTapped()
{
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    // EditingChanged is sent only when there was text to clear. Editing then begins if the field
    // is not already editing.
    if (!m_text.empty()) {
        m_text.clear();
        m_length = 0;
        m_caret = 0;
        m_caretByte = 0;
        m_anchor = 0;
        setNeedsLayout();
        setNeedsDisplay();
        sendActionsForControlEvents(UIControlEventEditingChanged);
    }
    if (!isFirstResponder())
        becomeFirstResponder();
}

bool UITextField::canBecomeFirstResponder() const
{
    // Only enabled fields can take focus.
    return isEnabled();
}

bool UITextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this))
        return false;
    {
        // The scope covers the handoff, so a field resigning meanwhile sees isChangingFocus and
        // leaves the keyboard up. The count drops before show() runs.
        UIKeyboard::FocusChange change;
        if (!UIControl::becomeFirstResponder())
            return false;
    }
    m_editing = true;
    m_caret = m_length;
    m_caretByte = m_text.size();
    m_anchor = m_caret;
    startCaretBlink();
    setNeedsLayout();
    setNeedsDisplay();
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidBegin);
    // Checked again because the delegate or action handlers may have moved focus away.
    if (isFirstResponder())
        UIKeyboard::shared()->show(*this, *this);
    return true;
}

bool UITextField::resignFirstResponder()
{
    // When not first responder, the call goes straight to the base class with no delegate question
    // and no keyboard change.
    if (!isFirstResponder())
        return UIControl::resignFirstResponder();
    auto keepAlive = weak_from_this().lock();
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this))
        return false;
    // The base result is not checked; the editing state is cleared either way.
    UIControl::resignFirstResponder();
    m_editing = false;
    m_anchor = m_caret;
    m_blinkTimer.reset();
    setNeedsLayout();
    setNeedsDisplay();
    // This call is ignored while another field takes focus inside a FocusChange.
    UIKeyboard::shared()->hide();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActionsForControlEvents(UIControlEventEditingDidEnd);
    return true;
}

void UITextField::startCaretBlink()
{
    m_caretOn = true;
    auto weak = weakFrom(this);
    // A repeating timer flips the caret every 0.5 seconds. The weak pointer keeps the timer from
    // holding the field alive.
    m_blinkTimer = Timer::scheduled(kBlinkInterval, true, [weak](Timer&) {
        auto self = weak.lock();
        if (!self)
            return;
        self->m_caretOn = !self->m_caretOn;
        self->setNeedsDisplay();
    });
}

void UITextField::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    auto keepAlive = weak_from_this().lock();
    // The base call runs first so the control's own touch handling happens before editing is
    // touched.
    UIControl::touchesEnded(touches, event);
    if (touches.empty() || !isEnabled())
        return;
    CGPoint point = touches.front()->locationInView(this);
    if (!bounds().contains(point))
        return;
    // The hit area reaches 6 points beyond the clear button on each side, so the 19-point button
    // takes taps across 31 points.
    if (isClearButtonVisible() && clearButtonRectForBounds(bounds()).insetBy(-6, -6).contains(point)) {
        clearTapped();
        return;
    }
    // The first touch starts editing with the caret at the end; a touch while editing places it.
    if (isFirstResponder())
        setCaretIndex(caretIndexAt(point.x));
    else
        becomeFirstResponder();
}

} // namespace sf

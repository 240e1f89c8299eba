// Text field editing at the caret: moving it, the selection, deleting forward, copy and paste.
#include <algorithm>
#include <cmath>

#include "ui/input/UITextField.h"

namespace sf {

// Both ends are character indices. An anchor equal to the caret means an empty selection; caret 2
// with anchor 5 gives {2, 3}.
NSRange UITextField::selectedRange() const
{
    std::size_t start = std::min(m_caret, m_anchor);
    return { start, std::max(m_caret, m_anchor) - start };
}

void UITextField::setCaretIndex(std::size_t index)
{
    index = std::min(index, m_length);
    // offsetOf runs before m_caret changes, so a move to the old caret or to one character before
    // it reuses the cached byte offset.
    m_caretByte = offsetOf(index);
    m_caret = index;
    m_anchor = index;
    // The caret is shown at once after a move instead of waiting for the next blink.
    m_caretOn = true;
    setNeedsDisplay();
}

void UITextField::moveCaret(CaretMove move)
{
    NSRange selection = selectedRange();
    switch (move) {
    case CaretMove::Left:
        setCaretIndex(selection.length > 0 ? selection.location : (m_caret > 0 ? m_caret - 1 : 0));
        break;
    case CaretMove::Right:
        // Right at the end asks for m_length + 1, which setCaretIndex clamps back to m_length.
        setCaretIndex(selection.length > 0 ? selection.location + selection.length : m_caret + 1);
        break;
    case CaretMove::Home:
        setCaretIndex(0);
        break;
    case CaretMove::End:
        setCaretIndex(m_length);
        break;
    }
}

void UITextField::deleteForward()
{
    if (NSRange selection = selectedRange(); selection.length > 0)
        replace(selection, "");
    else if (m_caret < m_length)
        replace({ m_caret, 1 }, "");
}

void UITextField::selectAll()
{
    m_anchor = 0;
    m_caret = m_length;
    // m_caretByte is moved with the caret so that offsetOf's cached fast path stays correct.
    m_caretByte = m_text.size();
    setNeedsDisplay();
}

std::string UITextField::selectedText() const
{
    NSRange selection = selectedRange();
    // What a secure field hides is not handed out either.
    if (selection.length == 0 || m_secure)
        return {};
    std::size_t start = UIKeyInput::byteOffset(m_text, selection.location);
    std::size_t end = UIKeyInput::byteOffset(m_text, selection.location + selection.length);
    return m_text.substr(start, end - start);
}

void UITextField::paste(const std::string& text)
{
    NSRange selection = selectedRange();
    // The field keeps its limit: the paste is cut to what still fits, as typing stops there.
    std::size_t room = m_maxCharacters - std::min(m_maxCharacters, m_length - selection.length);
    std::string accepted = UIKeyInput::acceptableOnOneLine(text, room);
    // An empty paste over a selection still deletes the selection.
    if (accepted.empty() && selection.length == 0)
        return;
    // Holds a strong reference while replace runs the delegate and sends control events.
    auto keepAlive = weak_from_this().lock();
    replace(selection, accepted);
}

CGFloat UITextField::prefixWidth(const std::string& shown, std::size_t characters) const
{
    if (characters == 0)
        return 0;
    // Measures the font width of the first n characters of the shown string.
    return m_font.sizeOfText(shown.substr(0, UIKeyInput::byteOffset(shown, characters))).width;
}

CGFloat UITextField::textOriginX(const CGRect& textRect, const std::string& shown) const
{
    CGFloat textWidth = shown.empty() ? 0 : m_layouts.layout(AttributedString(shown), textStyle(m_text.empty()), 0).size().width;
    CGFloat x = textRect.minX();
    // When the text overflows, alignment is not applied. Example: a rect from x 7 that is 100
    // wide, with text 150 wide, gives x = 107 - 150 - 1 = -44. If the caret's prefix is 20 wide,
    // -24 is less than 7, so x becomes -13 and the caret sits at the left edge.
    if (textWidth > textRect.width()) {
        if (m_editing && !m_text.empty()) {
            // While editing the end of a long text stays in view, unless the caret lies before it.
            x = textRect.maxX() - textWidth - 1;
            CGFloat caret = prefixWidth(shown, m_caret);
            if (x + caret < textRect.minX())
                x = textRect.minX() - caret;
        }
    } else if (m_alignment == NSTextAlignment::Center) {
        x += (textRect.width() - textWidth) / 2;
    } else if (m_alignment == NSTextAlignment::Right) {
        x += textRect.width() - textWidth;
    }
    return x;
}

std::size_t UITextField::caretIndexAt(CGFloat x) const
{
    if (m_text.empty())
        return 0;
    std::string shown = displayText();
    CGFloat origin = textOriginX(textRectForBounds(bounds()), shown);
    std::size_t best = 0;
    CGFloat bestDistance = std::fabs(x - origin);
    // Checks every character boundary and keeps the nearest one; on a tie the earlier index wins
    // because of the strict comparison.
    for (std::size_t index = 1; index <= m_length; ++index) {
        CGFloat distance = std::fabs(x - origin - prefixWidth(shown, index));
        if (distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace sf

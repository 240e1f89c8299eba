#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIControl.h"
#include "ui/input/UIKeyboard.h"
#include "ui/text/AttributedString.h"
#include "ui/text/TextLayout.h"
#include "ui/text/TextLayoutCache.h"

namespace sf {

class Timer;
class UITextField;

enum class UITextBorderStyle { None,
    Line,
    Bezel,
    RoundedRect };
// When the clear button and the side views show.
enum class UITextFieldViewMode { Never,
    WhileEditing,
    UnlessEditing,
    Always };

// The questions and reports of a text field; every answer defaults to yes. Held weakly.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(UITextField&) { return true; }
    virtual void textFieldDidBeginEditing(UITextField&) { }
    virtual bool textFieldShouldEndEditing(UITextField&) { return true; }
    virtual void textFieldDidEndEditing(UITextField&) { }
    // Asked before each typed or deleted character: range in characters of the current text.
    virtual bool shouldChangeCharactersInRange(UITextField&, NSRange range, const std::string& replacement) { return true; }
    virtual bool textFieldShouldClear(UITextField&) { return true; }
    virtual bool textFieldShouldReturn(UITextField&) { return true; }
};

// One line of editable text. A tap makes it first responder, which raises the on-screen
// keyboard; typing goes through insertText / deleteBackward / pressReturn.
class UITextField : public UIControl, public UIKeyInput {
public:
    UITextField();
    explicit UITextField(const CGRect& frame);
    ~UITextField() override;

    const std::string& text() const { return m_text; }
    // Setting the text by code asks the delegate nothing and sends no event. A field holds one
    // line of valid UTF-8 without control characters (UIKeyInput::acceptableOnOneLine), at
    // most maxCharacters() characters.
    void setText(const std::string& text);
    // The most characters the field takes, typed, pasted or set (UIKeyInput::kMaxCharacters at
    // most); a lower limit cuts the text.
    std::size_t maxCharacters() const { return m_maxCharacters; }
    void setMaxCharacters(std::size_t count);
    const std::string& placeholder() const { return m_placeholder; }
    void setPlaceholder(const std::string& placeholder);
    UIFont font() const { return m_font; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    UITextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(UITextBorderStyle style);
    bool isSecureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);

    UIKeyboardType keyboardType() const override { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }
    UIReturnKeyType returnKeyType() const override { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }

    UITextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& leftView() const { return m_leftView; }
    void setLeftView(std::shared_ptr<UIView> view);
    UITextFieldViewMode leftViewMode() const { return m_leftMode; }
    void setLeftViewMode(UITextFieldViewMode mode);
    const std::shared_ptr<UIView>& rightView() const { return m_rightView; }
    void setRightView(std::shared_ptr<UIView> view);
    UITextFieldViewMode rightViewMode() const { return m_rightMode; }
    void setRightViewMode(UITextFieldViewMode mode);

    std::shared_ptr<UITextFieldDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { m_delegate = delegate; }

    bool isEditing() const { return m_editing; }
    // The caret as a character index into the text.
    std::size_t caretIndex() const { return m_caret; }
    // The selected characters; empty (at the caret) when nothing is selected.
    NSRange selectedRange() const;
    // Puts the caret before a character index (clamped), selecting nothing.
    void setCaretIndex(std::size_t index);
    // The character boundary nearest to an x coordinate of the bounds, as drawn now.
    std::size_t caretIndexAt(CGFloat x) const;

    // Geometry within bounds.
    CGRect textRectForBounds(const CGRect& bounds) const;
    CGRect clearButtonRectForBounds(const CGRect& bounds) const;
    CGRect leftViewRectForBounds(const CGRect& bounds) const;
    CGRect rightViewRectForBounds(const CGRect& bounds) const;
    bool isClearButtonVisible() const;

    // Key input.
    bool hasText() const override { return !m_text.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void pressReturn() override;
    void moveCaret(CaretMove move) override;
    void deleteForward() override;
    void selectAll() override;
    std::string selectedText() const override;
    void paste(const std::string& text) override;

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UITextField"; }
    // The text as drawn (bullets for secure entry).
    std::string contentDescription() const override { return displayText(); }

private:
    bool isModeVisible(UITextFieldViewMode mode) const;
    std::string displayText() const;
    // Measuring and drawing share one cached layout per shown text.
    TextStyle textStyle(bool placeholder) const;
    // Replaces a character range after asking the delegate; true when it changed.
    bool replace(NSRange range, const std::string& replacement);
    // The byte offset of a character index; quick at and just before the caret.
    std::size_t offsetOf(std::size_t index) const;
    void clearTapped();
    void startCaretBlink();
    // Where the shown text starts within the text rect: aligned, or moved so the caret shows.
    CGFloat textOriginX(const CGRect& textRect, const std::string& shown) const;
    // The width of the first characters of the shown text.
    CGFloat prefixWidth(const std::string& shown, std::size_t characters) const;

    std::string m_text;
    std::string m_placeholder;
    UIFont m_font { UIFont::systemFontOfSize(17) };
    UIColor m_textColor { UIColor::blackColor() };
    NSTextAlignment m_alignment { NSTextAlignment::Left };
    UITextBorderStyle m_borderStyle { UITextBorderStyle::None };
    bool m_secure { false };
    UIKeyboardType m_keyboardType { UIKeyboardType::Default };
    UIReturnKeyType m_returnKeyType { UIReturnKeyType::Default };
    UITextFieldViewMode m_clearMode { UITextFieldViewMode::Never };
    std::shared_ptr<UIView> m_leftView;
    std::shared_ptr<UIView> m_rightView;
    UITextFieldViewMode m_leftMode { UITextFieldViewMode::Never };
    UITextFieldViewMode m_rightMode { UITextFieldViewMode::Never };
    std::weak_ptr<UITextFieldDelegate> m_delegate;

    bool m_editing { false };
    std::size_t m_maxCharacters { UIKeyInput::kMaxCharacters };
    std::size_t m_length { 0 }; // characters in m_text
    std::size_t m_caret { 0 }; // characters before the caret
    std::size_t m_caretByte { 0 }; // bytes before the caret
    std::size_t m_anchor { 0 }; // the selection's other end; the caret's index when none
    bool m_caretOn { true };
    std::shared_ptr<Timer> m_blinkTimer;
    mutable TextLayoutCache m_layouts;
};

} // namespace sf

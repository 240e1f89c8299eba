#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/input/UIKeyboard.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/text/AttributedString.h"
#include "ui/text/TextLayout.h"

namespace sf {

class Timer;
class UITextView;

// The questions and reports of a text view; every answer defaults to yes. Held weakly.
class UITextViewDelegate : public UIScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(UITextView&) { return true; }
    virtual void textViewDidBeginEditing(UITextView&) { }
    virtual bool textViewShouldEndEditing(UITextView&) { return true; }
    virtual void textViewDidEndEditing(UITextView&) { }
    // Asked before each typed or deleted character (a return types "\n"): range in characters.
    virtual bool shouldChangeTextInRange(UITextView&, NSRange range, const std::string& replacement) { return true; }
    // After each change made by typing.
    virtual void textViewDidChange(UITextView&) { }
};

// Editable multi-line text in a scroll view. Lines wrap at the width inside the insets, at a
// space when the line has one, else between characters; the content grows with the text and
// scrolls to keep the caret (always at the end) in view while editing.
class UITextView : public UIScrollView, public UIKeyInput {
public:
    UITextView();
    explicit UITextView(const CGRect& frame);
    ~UITextView() override;

    const std::string& text() const { return m_text; }
    // Like a text field, a view holds valid UTF-8 without NUL, at most UIKeyInput::kMaxCharacters.
    void setText(const std::string& text);
    UIFont font() const { return m_font; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color);
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    UIEdgeInsets textContainerInset() const { return m_inset; }
    void setTextContainerInset(const UIEdgeInsets& inset);

    UIKeyboardType keyboardType() const override { return m_keyboardType; }
    void setKeyboardType(UIKeyboardType type) { m_keyboardType = type; }
    UIReturnKeyType returnKeyType() const override { return m_returnKeyType; }
    void setReturnKeyType(UIReturnKeyType type) { m_returnKeyType = type; }

    std::shared_ptr<UITextViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate);

    bool isEditing() const { return m_editing; }
    // The text broken into the lines drawn.
    std::vector<std::string> lines() const;

    bool hasText() const override { return !m_text.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    void pressReturn() override { insertText("\n"); }

    bool canBecomeFirstResponder() const override { return m_editable; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;

    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UITextView"; }
    std::string contentDescription() const override { return m_text; }

private:
    bool replace(NSRange range, const std::string& replacement);
    void textChanged(bool scrollToCaret);
    TextStyle style() const;

    std::string m_text;
    std::size_t m_length { 0 }; // characters in m_text
    UIFont m_font { UIFont::systemFontOfSize(12) };
    UIColor m_textColor { UIColor::blackColor() };
    NSTextAlignment m_alignment { NSTextAlignment::Left };
    bool m_editable { true };
    UIEdgeInsets m_inset { 8, 5, 8, 5 };
    UIKeyboardType m_keyboardType { UIKeyboardType::Default };
    UIReturnKeyType m_returnKeyType { UIReturnKeyType::Default };
    std::weak_ptr<UITextViewDelegate> m_delegate;
    bool m_editing { false };
    bool m_caretOn { true };
    std::shared_ptr<Timer> m_blinkTimer;
};

} // namespace sf

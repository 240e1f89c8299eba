#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "ui/view/UIView.h"

namespace sf {

class UIButton;

enum class UIKeyboardType { Default,
    NumberPad,
    PhonePad };
enum class UIReturnKeyType { Default,
    Done };

// Keyboard notifications, posted with no object. userInfo holds the frame the keyboard will
// have at the end (a dictionary of x, y, width and height in window points) and the duration.
inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey = "UIKeyboardAnimationDurationUserInfoKey";

// What the keyboard (and the desktop host's physical keyboard) types into: the first
// responder, when it is one of these.
class UIKeyInput {
public:
    virtual ~UIKeyInput() = default;
    virtual bool hasText() const = 0;
    // UTF-8 text; inputs treat it character by character.
    virtual void insertText(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    virtual void pressReturn() = 0;
    virtual UIKeyboardType keyboardType() const { return UIKeyboardType::Default; }
    virtual UIReturnKeyType returnKeyType() const { return UIReturnKeyType::Default; }

    // Editing at a caret, for inputs that keep one (a desktop keyboard's keys). A move drops the
    // selection; Left and Right from a selection go to its start or end.
    enum class CaretMove { Left,
        Right,
        Home,
        End };
    virtual void moveCaret(CaretMove) { }
    virtual void deleteForward() { }
    virtual void selectAll() { }
    // The selected text as it may be copied; empty when nothing is selected or it is secret.
    virtual std::string selectedText() const { return {}; }
    // Replaces the selection (or inserts at the caret) with pasted text in one edit.
    virtual void paste(const std::string& text) { insertText(text); }

    // The first responder as a key input, or null.
    static UIKeyInput* current();
    // The most characters one input holds: more than any phone number, code, name or role,
    // and few enough that no paste stalls the run loop.
    static constexpr std::size_t kMaxCharacters = 256;

    // A UTF-8 text cut into its characters (code points); a stray byte counts as one.
    static std::vector<std::string> characters(const std::string& text);
    static std::size_t characterCount(std::string_view text);
    // The byte offset of a character index, clamped to the text.
    static std::size_t byteOffset(std::string_view text, std::size_t characterIndex);
    // The byte offset of the character before the one at a byte offset (0 at the start).
    static std::size_t previousCharacter(std::string_view text, std::size_t offset);
    // What an input takes of a text: NUL dropped, bytes that are not UTF-8 as U+FFFD, at most
    // maxCharacters characters.
    static std::string acceptable(std::string_view text, std::size_t maxCharacters = kMaxCharacters);
    // What a one-line input takes: as acceptable(), without control characters (the C0 codes,
    // DEL and the C1 codes) and the bidirectional embedding, override and isolate codes.
    static std::string acceptableOnOneLine(std::string_view text, std::size_t maxCharacters = kMaxCharacters);
    // Hands what an input takes of a text to type, one character at a time, while full says no.
    static void typeEach(const std::string& text, const std::function<bool()>& full,
        const std::function<void(const std::string&)>& type);

private:
    static std::string kept(std::string_view text, std::size_t maxCharacters, bool oneLine);
};

// The on-screen keyboard: one view at the bottom of the window (216 points tall) while a text
// input is first responder. Text inputs call show() when they begin editing and hide() when
// they end; a focus move from one input to another keeps it up.
class UIKeyboard : public UIView {
public:
    static constexpr CGFloat kHeight = 216;
    static constexpr double kAnimationDuration = 0.25;

    static const std::shared_ptr<UIKeyboard>& shared();

    // Puts the keyboard into the root view of anchor (below any overlay) for input.
    void show(UIKeyInput& input, UIView& anchor);
    void hide();
    bool isShown() const { return m_shown; }
    // While a focus change is under way a resigning input does not hide the keyboard.
    class FocusChange {
    public:
        FocusChange() { ++shared()->m_focusChanges; }
        ~FocusChange() { --shared()->m_focusChanges; }
        FocusChange(const FocusChange&) = delete;
        FocusChange& operator=(const FocusChange&) = delete;
    };
    bool isChangingFocus() const { return m_focusChanges > 0; }

    UIKeyboardType layoutType() const { return m_type; }
    // The titles of the keys, row by row, as drawn now.
    std::vector<std::string> keyTitles() const;
    // Presses the key with this title as a tap would; false when there is none.
    bool pressKey(const std::string& title);

    // Reads a frame out of keyboard notification userInfo.
    static CGRect frameFromUserInfo(const Value& userInfo, const char* key = UIKeyboardFrameEndUserInfoKey);

    // Hides at once without notifications and goes back to the letter page (between tests).
    void reset();

    void drawRect(CGContext& context, const CGRect& rect) override;
    void layoutSubviews() override;
    std::string className() const override { return "UIKeyboard"; }

    UIKeyboard();

private:
    enum class Page { Letters,
        Symbols };
    struct Key {
        std::string title;
        std::string insert; // empty for function keys
        std::shared_ptr<UIButton> button;
    };

    void rebuild(UIKeyboardType type, UIReturnKeyType returnType);
    void keyTapped(std::size_t index);
    void post(const char* name, const CGRect& begin, const CGRect& end);
    static UIView* rootOf(UIView& view);

    UIKeyboardType m_type { UIKeyboardType::Default };
    UIReturnKeyType m_returnType { UIReturnKeyType::Default };
    Page m_page { Page::Letters };
    bool m_shift { false };
    bool m_built { false };
    std::vector<std::vector<Key>> m_rows;
    std::vector<std::shared_ptr<UIButton>> m_retired;
    bool m_shown { false };
    int m_focusChanges { 0 };
    std::shared_ptr<Timer> m_transitionTimer;
};

} // namespace sf

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/input/UIKeyboard.h"

namespace sf {

class UIView;

// Routes the desktop keyboard to the first responder the way the on-screen keyboard would:
// text goes in only as far as the input's keyboard offers it (the number and phone pads have
// digits only), Tab moves to the next field on screen and Escape closes the keyboard. The
// arrows, Home, End, Delete and the clipboard keys edit at the caret. While an alert is up it
// takes the keys (Return its default button, Escape its cancel button) and nothing reaches the
// screen behind it; while the spinner shows no key goes anywhere.
class KeyboardRouter {
public:
    enum class Key { Backspace,
        Return,
        Tab,
        Escape,
        Left,
        Right,
        Home,
        End,
        Delete,
        SelectAll,
        Copy,
        Cut,
        Paste };

    explicit KeyboardRouter(std::shared_ptr<UIView> root)
        : m_root(std::move(root))
    {
    }

    // Types what the focused input's keyboard offers of the text; false when nothing takes text.
    bool typeText(const std::string& text) const;
    // False when the key had nothing to act on (an alert or the spinner takes every key).
    bool press(Key key) const;

    // The characters of the text that a keyboard of this type can type, in order.
    static std::string acceptedText(UIKeyboardType type, const std::string& text);
    // A key by the name scripts give it (Left, BackSpace, ctrl+v, ...); nothing for an unknown name.
    static std::optional<Key> keyNamed(std::string_view name);
    // The names keyNamed() knows, for messages.
    static std::string keyNames();

private:
    // True when something in front of the screens takes the key (or the text, for null).
    static bool heldInFront(const Key* key);
    bool editAtCaret(UIKeyInput& input, Key key) const;
    // Focuses the input after the focused one in reading order (top to bottom, then left to
    // right), wrapping around; the first one when none has the focus.
    bool focusNextInput() const;

    std::shared_ptr<UIView> m_root;
};

} // namespace sf

#pragma once

#include <memory>
#include <string>

#include "ui/UIKeyboard.h"

namespace sf {

class UIView;

// Routes the desktop keyboard to the first responder the way the on-screen keyboard would:
// text goes in only as far as the input's keyboard offers it (the number and phone pads have
// digits only), Tab moves to the next field on screen and Escape closes the keyboard.
class KeyboardRouter {
public:
    enum class Key { Backspace,
        Return,
        Tab,
        Escape };

    explicit KeyboardRouter(std::shared_ptr<UIView> root)
        : m_root(std::move(root))
    {
    }

    // Types what the focused input's keyboard offers of the text; false when nothing takes text.
    bool typeText(const std::string& text) const;
    // False when the key had nothing to act on.
    bool press(Key key) const;

    // The characters of the text that a keyboard of this type can type, in order.
    static std::string acceptedText(UIKeyboardType type, const std::string& text);

private:
    // Focuses the input after the focused one in reading order (top to bottom, then left to
    // right), wrapping around; the first one when none has the focus.
    bool focusNextInput() const;

    std::shared_ptr<UIView> m_root;
};

} // namespace sf

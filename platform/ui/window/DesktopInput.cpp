/*
 * Translates SDL key and wheel events into the app's keyboard keys and wheel events; both
 * functions are stateless.
 */
#include "ui/window/DesktopInput.h"

namespace sf::DesktopInput {

std::optional<KeyboardRouter::Key> routedKey(SDL_Keycode key, Uint16 modifiers)
{
    using Key = KeyboardRouter::Key;
    // With Ctrl held, only A, C, X and V become editing commands; any other Ctrl chord falls
    // through, so Ctrl+Left still reads as Left.
    if (modifiers & KMOD_CTRL) {
        switch (key) {
        case SDLK_a:
            return Key::SelectAll;
        case SDLK_c:
            return Key::Copy;
        case SDLK_x:
            return Key::Cut;
        case SDLK_v:
            return Key::Paste;
        default:
            break;
        }
    }
    switch (key) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_RETURN:
    // Main Return and keypad Enter both submit.
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_DELETE:
        return Key::Delete;
    default:
        return std::nullopt;
    }
}

UIWheelEvent wheelEvent(const SDL_MouseWheelEvent& wheel, CGFloat windowScale, Uint16 modifiers)
{
    // A flipped wheel (natural scrolling) reports reversed deltas, so the sign turns them back.
    CGFloat sign = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
    UIWheelEvent event;
    // SDL gives the pointer in pixels; at scale 2, pixel (400, 300) becomes point (200, 150).
    event.location = { wheel.mouseX / windowScale, wheel.mouseY / windowScale };
    event.deltaX = sign * wheel.preciseX * UIWheelEvent::kNotchPoints;
    // Negated so that positive deltaY shows content further down; each notch moves kNotchPoints,
    // and fractional notches come through preciseY.
    event.deltaY = -sign * wheel.preciseY * UIWheelEvent::kNotchPoints;
    event.control = (modifiers & KMOD_CTRL) != 0;
    event.shift = (modifiers & KMOD_SHIFT) != 0;
    return event;
}

} // namespace sf::DesktopInput

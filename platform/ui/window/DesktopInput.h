#pragma once

#include <optional>

#include "ui/driver/KeyboardRouter.h"
#include "ui/view/UIWheelEvent.h"
#include "ui/window/SdlLibrary.h"

namespace sf {

// What the window's keyboard and wheel mean to the app, read from SDL's events.
namespace DesktopInput {

// The key a key press stands for; nothing for keys that type text or do nothing here.
std::optional<KeyboardRouter::Key> routedKey(SDL_Keycode key, Uint16 modifiers);

// A wheel event in window points. SDL counts away from the user as up, so it is turned round:
// positive deltaY shows content further down.
UIWheelEvent wheelEvent(const SDL_MouseWheelEvent& wheel, CGFloat windowScale, Uint16 modifiers);

} // namespace DesktopInput

} // namespace sf

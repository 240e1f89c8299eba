#pragma once

namespace sf {

// Whether a window manager that follows the desktop conventions (it names its check window on
// the root window) manages the X display in DISPLAY. Such a manager adds a frame to a window
// after it is mapped; without one a window has no frame. Xlib is loaded only when asked.
bool windowManagerRunning();

} // namespace sf

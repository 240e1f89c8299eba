#pragma once

#include <memory>
#include <vector>

#include "ui/graphics/DamageRegion.h"

struct SDL_Window;

namespace sf {

struct SdlLibrary;

// Lets the X server move a scroll's pixels inside the window it shows (a copy within the window),
// so that a scroll step sends only what was drawn instead of the whole moved area again. The
// drawing in memory still holds the whole frame; this only saves sending it. For windows of SDL's
// x11 driver; Xlib is loaded only when one is made.
class X11Scroll {
public:
    // Null when the window is not an X11 window or Xlib cannot be loaded.
    static std::unique_ptr<X11Scroll> forWindow(const SdlLibrary& sdl, SDL_Window* window);
    ~X11Scroll();
    X11Scroll(const X11Scroll&) = delete;
    X11Scroll& operator=(const X11Scroll&) = delete;

    // To be called just before the whole window is sent: exposures until then are made good.
    void sendingWhole();
    // Queues the move on the window's connection, ahead of the frame's drawn rectangles; false
    // (and nothing queued) when the window may show other pixels than the last frame: it was
    // exposed since the whole window was last sent, and that is not yet made good.
    bool move(const PixelMove& move);
    // Once the frame was sent: the pixels of the moved area the server could not fill, having no
    // pixels to copy there (covered, off the screen); those must be sent after all.
    std::vector<PixelRect> lostPixels();

private:
    struct Connection;
    explicit X11Scroll(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> m_connection;
    // The request that last sent the whole window (0: none yet).
    unsigned long m_wholeRequest { 0 };
    // Whether a copy awaits the server's answer.
    bool m_copying { false };
    PixelRect m_area;
};

} // namespace sf

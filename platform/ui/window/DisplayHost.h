#pragma once

#include <memory>
#include <string>

#include "ui/graphics/Geometry.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sf {

struct SdlLibrary;
class UIRenderer;
class UIView;

// Shows a view tree in a desktop window: the mouse is the finger, the physical keyboard
// types into the first responder. The loop sleeps until input, a posted task or the next
// timer; a frame draws and uploads only the rectangles that changed.
class DisplayHost {
public:
    static constexpr double animationFrameSeconds = 1.0 / 60;

    // A scale of 0 or less picks the largest scale (in steps of 0.05, at most 2) whose window
    // fits the display.
    DisplayHost(std::shared_ptr<UIView> root, CGFloat scale);
    ~DisplayHost();
    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

    // True when a display is configured and the video system starts on a real display driver
    // (this loads SDL). SDL's stand-ins that show nothing (offscreen, dummy) count as none.
    static bool displayAvailable();
    static bool isRealVideoDriver(const char* name);
    // The largest scale, in steps of 0.05 from 2 down to 0.5, at which a window of `points`
    // fits `usable` pixels; 0.5 when none does.
    static CGFloat fittingScale(CGSize points, CGSize usable);
    // How long the loop may sleep given RunLoop::secondsUntilWork(): while anything animates at
    // most one frame; negative means until the next event.
    static double waitSeconds(double untilWork, bool animating);

    // Opens the window; false with a reason when it cannot.
    bool open(std::string& error);
    // Runs until the window is closed or stop() is called; returns the exit status.
    int run();
    void stop() { m_running = false; }

    CGFloat scale() const { return m_scale; }
    // Times the loop woke up (for measurements).
    long wakeups() const { return m_wakeups; }

private:
    void handle(const SDL_Event& event);
    // Sizes and places the hidden window for the scale once its frame is known, then shows it;
    // false with a reason when no scale was given and none fits.
    void placeWindow(CGSize points);
    CGPoint pointAt(int x, int y) const;
    void drawIfNeeded();
    // Copies the drawn rectangles into the window's own pixels and shows just those.
    void presentToWindowSurface();
    // Updates the drawn rectangles of a texture that a renderer scales into the window.
    void presentThroughTexture();

    std::shared_ptr<UIView> m_root;
    const SdlLibrary* m_sdl { nullptr };
    CGFloat m_scale;
    std::unique_ptr<UIRenderer> m_renderer;
    SDL_Window* m_window { nullptr };
    // Used when the window shows the drawing pixel for pixel; else the renderer and texture.
    SDL_Surface* m_windowSurface { nullptr };
    SDL_Renderer* m_sdlRenderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    // Whether the scale came from the command line (kept even when it does not fit).
    bool m_scaleGiven { false };
    bool m_fingerDown { false };
    bool m_running { false };
    bool m_presentDue { false };
    long m_wakeups { 0 };
};

} // namespace sf

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/window/WindowViewport.h"

struct SDL_Window;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace sf {

struct SdlLibrary;
class UIRenderer;
class UIView;
class X11Scroll;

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

    // Draws what changed since the last frame and shows it; the loop does this between events.
    void drawIfNeeded();

    CGFloat scale() const { return m_scale; }
    // Times the loop woke up (for measurements).
    long wakeups() const { return m_wakeups; }
    // What drew the last frame, once open (for measurements).
    const UIRenderer* renderer() const { return m_renderer.get(); }

    // The frame a window manager puts around a window, in pixels.
    struct Frame {
        int top { 0 };
        int left { 0 };
        int bottom { 0 };
        int right { 0 };
    };
    // The window's size and place for a drawing of `points`: at `scale`, or when that is 0 or
    // less at the largest scale at which the window and its frame fit `usable`. Its top-left
    // corner keeps the frame on screen.
    struct Placement {
        CGFloat scale { 0 };
        PixelRect window;
        bool fits { true };
    };
    static Placement place(CGSize points, CGFloat scale, PixelRect usable, Frame frame);

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(unsigned char event);
    // The frame once the window manager has put it on (without a manager, none).
    Frame waitForFrame() const;
    // Sizes and places the shown window for its frame; picks the scale when none was given.
    void placeWindow(CGSize points, Frame frame);
    CGPoint pointAt(int x, int y) const;
    // Points the drawing at the window's current pixels when they take it pixel for pixel, else at
    // the renderer's own; true when the window's pixels were new, so that all of them are shown.
    bool followWindowSurface();
    // Shows the drawn rectangles of the window's pixels, or with `whole` all of them.
    void presentToWindowSurface(bool whole);
    void updateWindowRects(const std::vector<PixelRect>& rects);
    void startServerScroll();
    // Updates the drawn rectangles of a texture that a renderer scales into the window.
    void presentThroughTexture();

    std::shared_ptr<UIView> m_root;
    const SdlLibrary* m_sdl { nullptr };
    CGFloat m_scale;
    std::unique_ptr<UIRenderer> m_renderer;
    SDL_Window* m_window { nullptr };
    // Up to scale 2 the renderer draws straight into the window's own pixels, asked for anew at
    // every frame, since the window system replaces them when the window's size changes; above
    // 2, a renderer shrinks a texture into the window.
    SDL_Renderer* m_sdlRenderer { nullptr };
    SDL_Texture* m_texture { nullptr };
    // The window's pixels as last asked for, and whether the renderer draws into them.
    SDL_Surface* m_windowSurface { nullptr };
    void* m_windowPixels { nullptr };
    bool m_drawsInWindow { false };
    // On X11 the server moves a scroll's pixels where it shows them while the frame draws; null
    // elsewhere. Whether it was asked to for the frame being drawn.
    std::unique_ptr<X11Scroll> m_serverScroll;
    bool m_serverMoved { false };
    // The drawing seen as an SDL surface, for windows that do not show it pixel for pixel.
    SDL_Surface* m_drawing { nullptr };
    WindowViewport m_viewport;
    int m_shownWidth { 0 };
    int m_shownHeight { 0 };
    // Whether the scale came from the command line (kept even when it does not fit).
    bool m_scaleGiven { false };
    bool m_fingerDown { false };
    bool m_running { false };
    bool m_presentDue { false };
    // The window system may have made the window's pixels anew (the size changed, it was restored).
    bool m_windowPixelsStale { true };
    long m_wakeups { 0 };
};

} // namespace sf

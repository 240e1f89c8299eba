/*
 * Shows a view tree in an SDL window and runs its event loop. open() places the window hidden,
 * shows it, waits for the window manager's frame, then places it again with that frame in mind. Up
 * to scale 2 it draws into the window's own pixels; above 2 it goes through an SDL renderer and a
 * streaming texture. run() alternates pending run-loop tasks, drawing and a bounded event wait.
 * handle() turns the left button into a single finger, and the wheel and keys into router calls.
 * Window events set flags marking the window's pixels as replaced or due to be shown again.
 */
#include "ui/window/DisplayHost.h"

#include <algorithm>
#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/RunLoop.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/driver/TouchSynthesizer.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIPasteboard.h"
#include "ui/view/UIRenderer.h"
#include "ui/view/UIView.h"
#include "ui/window/DesktopInput.h"
#include "ui/window/SdlLibrary.h"
#include "ui/window/WindowManagerProbe.h"
#include "ui/window/X11Scroll.h"

namespace sf {

namespace {

// The scales fittingScale tries run from 2 down to 0.5 in steps of 0.05, which gives 31
// candidates.
constexpr CGFloat kLargestFittingScale = 2;
constexpr CGFloat kSmallestFittingScale = 0.5;
constexpr CGFloat kScaleStep = 0.05;

// Pixels of a window side at a scale, as the renderer's surface has them.
int pixels(CGFloat points, CGFloat scale)
{
    // The tiny nudge keeps a product that should be whole, but lands a hair above it in floating
    // point, from costing a whole extra pixel.
    return static_cast<int>(std::ceil(points * scale - 1e-9));
}

// How long a window manager may take to frame a newly shown window.
constexpr std::chrono::milliseconds kFrameWait { 500 };

// This reads the usable bounds of the first display. If SDL cannot say, it returns 1048576 pixels
// a side, so any window fits and the largest scale is picked.
PixelRect usableArea(const SdlLibrary& sdl)
{
    SDL_Rect usable {};
    if (sdl.GetDisplayUsableBounds(0, &usable) != 0)
        return { 0, 0, 1 << 20, 1 << 20 };
    return { usable.x, usable.y, usable.w, usable.h };
}

// A variable that is set but empty counts as unset.
bool environmentHas(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

// m_sdl is null when SDL could not be loaded; open() reports that rather than the constructor.
DisplayHost::DisplayHost(std::shared_ptr<UIView> root, CGFloat scale)
    : m_root(std::move(root))
    , m_sdl(SdlLibrary::get())
    , m_scale(scale)
{
}

// Nothing was created without SDL, so there is nothing to release.
DisplayHost::~DisplayHost()
{
    if (!m_sdl)
        return;
    // After this the run loop no longer pushes wake events.
    RunLoop::main().setWakeHook({});
    // The drawing may lie in the window's pixels.
    m_renderer.reset();
    // The server scroll and the drawing surface go before the texture, renderer and window they
    // are tied to.
    m_serverScroll.reset();
    if (m_drawing)
        m_sdl->FreeSurface(m_drawing);
    if (m_texture)
        m_sdl->DestroyTexture(m_texture);
    if (m_sdlRenderer)
        m_sdl->DestroyRenderer(m_sdlRenderer);
    if (m_window) {
        // The clipboard handlers call into SDL, so they are unhooked together with the window.
        UIPasteboard::generalPasteboard().useSystemClipboard({});
        m_sdl->StopTextInput();
        m_sdl->DestroyWindow(m_window);
    }
}

bool DisplayHost::displayAvailable()
{
    // Without either variable no display is configured, and SDL is never loaded.
    if (!environmentHas("DISPLAY") && !environmentHas("WAYLAND_DISPLAY"))
        return false;
    const SdlLibrary* sdl = SdlLibrary::get();
    if (!sdl)
        return false;
    sdl->SetMainReady();
    // Only the display servers that are named are tried, unless the person chose a driver.
    if (!environmentHas("SDL_VIDEODRIVER")) {
        // Both variables set gives "wayland,x11"; only DISPLAY gives "x11".
        std::string drivers = environmentHas("WAYLAND_DISPLAY") ? "wayland" : "";
        if (environmentHas("DISPLAY"))
            drivers += drivers.empty() ? "x11" : ",x11";
        sdl->SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0)
        return false;
    // A DISPLAY that names no running server makes SDL fall back on a driver that shows nothing.
    if (isRealVideoDriver(sdl->GetCurrentVideoDriver()))
        return true;
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return false;
}

bool DisplayHost::isRealVideoDriver(const char* name)
{
    // A null name counts as empty, and so as no real driver.
    std::string_view driver = name ? name : "";
    return driver == "x11" || driver == "wayland";
}

CGFloat DisplayHost::fittingScale(CGSize points, CGSize usable)
{
    // Each scale is computed from its step index rather than by repeated subtraction, so rounding
    // does not drift. For example, 800x600 points in 1366x768 pixels fail at 1.3 (780 rows) and
    // fit at 1.25 (1000x750).
    int steps = static_cast<int>(std::lround((kLargestFittingScale - kSmallestFittingScale) / kScaleStep));
    for (int step = 0; step <= steps; ++step) {
        CGFloat scale = kLargestFittingScale - step * kScaleStep;
        if (pixels(points.width, scale) <= usable.width && pixels(points.height, scale) <= usable.height)
            return scale;
    }
    return kSmallestFittingScale;
}

double DisplayHost::waitSeconds(double untilWork, bool animating)
{
    if (!animating)
        return untilWork;
    // A negative untilWork means no timer is due, so an animation wakes once per frame. Otherwise
    // the sooner of the two wins: 0.005 stays 0.005, and 0.5 becomes 1/60.
    return untilWork < 0 ? animationFrameSeconds : std::min(untilWork, animationFrameSeconds);
}

DisplayHost::Placement DisplayHost::place(CGSize points, CGFloat scale, PixelRect usable, Frame frame)
{
    Placement placement;
    // The room is what is left of the usable area once the frame is taken off.
    CGSize room { CGFloat(usable.width - frame.left - frame.right), CGFloat(usable.height - frame.top - frame.bottom) };
    placement.scale = scale > 0 ? scale : fittingScale(points, room);
    // The window shows one device pixel per drawn pixel up to 2; larger scales are shown shrunk.
    CGFloat windowScale = std::min<CGFloat>(placement.scale, 2);
    int width = pixels(points.width, windowScale);
    int height = pixels(points.height, windowScale);
    placement.fits = width <= room.width && height <= room.height;
    // A window larger than the room gets offset 0, so its frame's top-left stays on screen. For
    // example, usable 1920x1080 with a 30-pixel top frame and 1200x900 pixels gives x 360, y 30 +
    // 75 = 105.
    placement.window = { usable.x + frame.left + std::max(0, (int(room.width) - width) / 2),
        usable.y + frame.top + std::max(0, (int(room.height) - height) / 2), width, height };
    return placement;
}

bool DisplayHost::open(std::string& error)
{
    if (!m_root) {
        error = "no window to show";
        return false;
    }
    if (!m_sdl) {
        error = "SDL cannot be loaded";
        return false;
    }
    CGSize size = m_root->bounds().size;
    // This is recorded before placeWindow overwrites m_scale with a fitted scale, so the second
    // placement still knows to refit for the frame.
    m_scaleGiven = m_scale > 0;
    // Until the frame is known the window is sized as if it had none.
    Placement first = place(size, m_scale, usableArea(*m_sdl), {});
    // The window's pixels take cairo's layout (one native-endian word, red in bits 16-23) as they
    // are, and only the changed rectangles go to the window system (not through a GL texture).
    m_sdl->SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The window is created hidden at the frameless placement and only then shown, so the manager
    // frames it before it is moved.
    m_window = m_sdl->CreateWindow("schoolfit", first.window.x, first.window.y, first.window.width, first.window.height,
        SDL_WINDOW_HIDDEN);
    if (!m_window) {
        error = m_sdl->GetError();
        return false;
    }
    m_sdl->ShowWindow(m_window);
    // This may change m_scale, so the screen scale and renderer are set up only after it.
    placeWindow(size, waitForFrame());
    UIScreen::mainScreen().setScale(m_scale);
    m_renderer = std::make_unique<UIRenderer>(size, m_scale);
    cairo_surface_t* surface = m_renderer->surface();
    const int pixelWidth = cairo_image_surface_get_width(surface);
    const int pixelHeight = cairo_image_surface_get_height(surface);
    int windowWidth = 0, windowHeight = 0;
    // The size is read back because the window manager may have given another size than the one
    // asked for.
    m_sdl->GetWindowSize(m_window, &windowWidth, &windowHeight);
    m_viewport = WindowViewport::fit(pixelWidth, pixelHeight, windowWidth, windowHeight);
    // Above 2 the window is sized at scale 2, and the texture shrinks the larger drawing into it.
    if (m_scale > 2) {
        m_sdlRenderer = m_sdl->CreateRenderer(m_window, -1, 0);
        if (m_sdlRenderer) {
            // Cairo's ARGB32 is one native-endian 32-bit word per pixel, which SDL calls ARGB8888.
            m_texture = m_sdl->CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                pixelWidth, pixelHeight);
        }
        // This also covers a renderer that could not be created, since no texture is then made.
        if (!m_texture) {
            error = m_sdl->GetError();
            return false;
        }
        // The texture's pixels are copied as they are, without blending their alpha with what lies
        // behind.
        m_sdl->SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    } else if (!m_sdl->GetWindowSurface(m_window)) {
        error = m_sdl->GetError();
        return false;
    }
    m_sdl->StartTextInput();
    // The handlers capture the library pointer rather than this.
    const SdlLibrary* sdl = m_sdl;
    UIPasteboard::generalPasteboard().useSystemClipboard({
        [sdl] {
            // SDL hands out its own copy of the text, which it frees with its own free. A null
            // result becomes an empty string.
            char* text = sdl->GetClipboardText();
            std::string copy = text ? text : "";
            sdl->free(text);
            return copy;
        },
        [sdl](const std::string& text) { sdl->SetClipboardText(text.c_str()); },
    });
    return true;
}

DisplayHost::Frame DisplayHost::waitForFrame() const
{
    Frame frame;
    // A failed query counts as no frame at all.
    auto read = [&] {
        if (m_sdl->GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
            frame = {};
        return frame.top > 0 || frame.left > 0 || frame.bottom > 0 || frame.right > 0;
    };
    if (read())
        return frame;
    // A manager frames the window as it maps it and says how in a property that SDL reads as it
    // handles events; the events themselves stay queued for the loop.
    const char* driver = m_sdl->GetCurrentVideoDriver();
    // Only X11 with a live manager is worth waiting for; elsewhere the frame found so far (often
    // none) is used.
    if (!driver || std::string_view(driver) != "x11" || !windowManagerRunning())
        return frame;
    auto deadline = std::chrono::steady_clock::now() + kFrameWait;
    // The wait polls every 5 ms for at most 500 ms, pumping events so SDL sees the frame property.
    while (std::chrono::steady_clock::now() < deadline) {
        m_sdl->PumpEvents();
        if (read())
            break;
        m_sdl->Delay(5);
    }
    return frame;
}

void DisplayHost::placeWindow(CGSize points, Frame frame)
{
    // A scale that was not given is fitted anew now that the frame is known; a given scale is kept
    // and only reported when it does not fit.
    Placement placement = place(points, m_scaleGiven ? m_scale : 0, usableArea(*m_sdl), frame);
    m_scale = placement.scale;
    const PixelRect& window = placement.window;
    if (!placement.fits) {
        std::fprintf(stderr,
            "schoolfit: at scale %g the window (%d x %d pixels) and its frame do not fit the display; "
            "its top stays on screen\n",
            double(m_scale), window.width, window.height);
    }
    m_sdl->SetWindowSize(m_window, window.width, window.height);
    m_sdl->SetWindowPosition(m_window, window.x, window.y);
}

int DisplayHost::run()
{
    RunLoop& loop = RunLoop::main();
    const SdlLibrary* sdl = m_sdl;
    // Tasks posted from other threads (replies, decoded images) wake the event wait.
    const Uint32 wakeEvent = sdl->RegisterEvents(1);
    // RegisterEvents returns -1 as a Uint32 when no event type is free; the loop then wakes only
    // on input and timeouts.
    if (wakeEvent != Uint32(-1)) {
        loop.setWakeHook([sdl, wakeEvent] {
            SDL_Event event {};
            event.type = wakeEvent;
            sdl->PushEvent(&event);
        });
    }
    m_running = true;
    while (m_running) {
        loop.runPending();
        drawIfNeeded();
        // A task or the drawing may have stopped the loop.
        if (!m_running)
            break;
        double wait = waitSeconds(loop.secondsUntilWork(), m_root->needsDisplayInTree());
        // A negative wait blocks until an event. Otherwise it rounds up to milliseconds: 1/60 s
        // becomes 17.
        int timeout = wait < 0 ? -1 : static_cast<int>(std::ceil(wait * 1000));
        SDL_Event event;
        bool got = sdl->WaitEventTimeout(&event, timeout) == 1;
        ++m_wakeups;
        if (got) {
            handle(event);
            // The whole queue is handled before the next draw, so a burst of motion costs one
            // frame. A quit in the middle of a burst ends the drain.
            while (m_running && sdl->PollEvent(&event))
                handle(event);
        }
    }
    loop.setWakeHook({});
    return 0;
}

void DisplayHost::handle(const SDL_Event& event)
{
    // This is built for each event around the current root.
    TouchSynthesizer touches(m_root);
    switch (event.type) {
    case SDL_QUIT:
        m_running = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Only the left button is a finger, and a second press while it is down is ignored, so
        // Began and Ended always pair up.
        if (event.button.button == SDL_BUTTON_LEFT && !m_fingerDown) {
            m_fingerDown = true;
            touches.send(UITouchPhase::Began, pointAt(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_fingerDown)
            touches.send(UITouchPhase::Moved, pointAt(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && m_fingerDown) {
            m_fingerDown = false;
            touches.send(UITouchPhase::Ended, pointAt(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEWHEEL:
        // The wheel uses the window's scale, which is capped at 2 like the window's pixel size.
        dispatchWheel(m_root, DesktopInput::wheelEvent(event.wheel, std::min<CGFloat>(m_scale, 2), m_sdl->GetModState()));
        break;
    case SDL_TEXTINPUT:
        KeyboardRouter(m_root).typeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        if (auto key = DesktopInput::routedKey(event.key.keysym.sym, event.key.keysym.mod))
            KeyboardRouter(m_root).press(*key);
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(event.window.event);
        break;
    default:
        break;
    }
}

void DisplayHost::handleWindowEvent(unsigned char event)
{
    // The first group also falls through to the second, so replaced pixels are always shown again
    // in full.
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // The window system may have replaced the window's pixels: they are drawn anew.
        m_windowPixelsStale = true;
        [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
        // What the window shows may be lost: all of it again.
        m_presentDue = true;
        break;
    default:
        break;
    }
}

CGPoint DisplayHost::pointAt(int x, int y) const
{
    // The window pixel is mapped through the viewport, which accounts for a manager-imposed size,
    // and then divided by the scale.
    return m_viewport.pointAt(x, y, m_scale);
}

} // namespace sf

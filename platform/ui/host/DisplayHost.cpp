/*
 * Shows a view tree in an SDL window and drives it. Each pass of run reads SDL events, turning the
 * left mouse button into a single touch and keys into KeyboardRouter calls, runs the main run
 * loop's pending work, and lays out and renders only when the renderer reports a change, uploading
 * the cairo pixels to a streaming texture. open must succeed before run, since drawing uses the
 * renderer and texture it creates. The tree renders at the full scale and is stretched into a
 * window of at most 2 pixels per point.
 */
#include "ui/host/DisplayHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "foundation/RunLoop.h"
#include "ui/UIRenderer.h"
#include "ui/UIView.h"
#include "ui/host/KeyboardRouter.h"
#include "ui/host/TouchSynthesizer.h"

namespace sf {

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

std::optional<KeyboardRouter::Key> routedKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_BACKSPACE: return KeyboardRouter::Key::Backspace;
    // Keypad Enter acts like Return.
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyboardRouter::Key::Return;
    case SDLK_TAB: return KeyboardRouter::Key::Tab;
    case SDLK_ESCAPE: return KeyboardRouter::Key::Escape;
    default: return std::nullopt;
    }
}

bool environmentHas(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

DisplayHost::DisplayHost(std::shared_ptr<UIView> root, CGFloat scale)
    : m_root(std::move(root))
    , m_scale(scale)
    , m_windowScale(std::min<CGFloat>(scale, 2))
{
}

DisplayHost::~DisplayHost()
{
    if (m_texture)
        SDL_DestroyTexture(m_texture);
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window) {
        SDL_StopTextInput();
        SDL_DestroyWindow(m_window);
    }
}

bool DisplayHost::displayAvailable()
{
    // Checking the environment first avoids starting SDL video on a machine with no display.
    if (!environmentHas("DISPLAY") && !environmentHas("WAYLAND_DISPLAY"))
        return false;
    // With SDL_MAIN_HANDLED, SDL needs SetMainReady before its first init.
    SDL_SetMainReady();
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

bool DisplayHost::open(std::string& error)
{
    if (!m_root) {
        error = "no window to show";
        return false;
    }
    CGSize size = m_root->bounds().size;
    // +0.5 rounds to the nearest pixel: 375 points at 2 gives 750.
    int width = static_cast<int>(size.width * m_windowScale + 0.5);
    int height = static_cast<int>(size.height * m_windowScale + 0.5);
    m_window = SDL_CreateWindow("schoolfit", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (m_window)
        m_sdlRenderer = SDL_CreateRenderer(m_window, -1, 0);
    // The renderer is made even if SDL failed; open still reports the failure through the missing
    // texture.
    m_renderer = std::make_unique<UIRenderer>(size, m_scale);
    int pixelWidth = static_cast<int>(size.width * m_scale + 0.5);
    int pixelHeight = static_cast<int>(size.height * m_scale + 0.5);
    if (m_sdlRenderer) {
        // Cairo's ARGB32 is one native-endian 32-bit word per pixel, which SDL calls ARGB8888.
        m_texture = SDL_CreateTexture(m_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
            pixelWidth, pixelHeight);
    }
    if (!m_texture) {
        error = SDL_GetError();
        return false;
    }
    // No blending: texture pixels replace the cleared target, so their alpha does not mix with it.
    SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    SDL_StartTextInput();
    return true;
}

int DisplayHost::run()
{
    RunLoop& loop = RunLoop::main();
    m_running = true;
    while (m_running) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event);
        loop.runPending();
        drawIfNeeded();
        // Woken early by posted work; otherwise input is polled once a frame.
        double wait = kFrameSeconds;
        double nextTimer = loop.secondsUntilNextTimer();
        // A negative value means no timer is pending; a due timer makes wait 0, which skips the
        // wait so the timer runs on the next pass.
        if (nextTimer >= 0)
            wait = std::min(wait, nextTimer);
        if (wait > 0)
            loop.waitForWork(wait);
    }
    return 0;
}

void DisplayHost::handle(const SDL_Event& event)
{
    TouchSynthesizer touches(m_root);
    switch (event.type) {
    case SDL_QUIT:
        m_running = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
        // One finger only: a second press while down and any other button are ignored.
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
    case SDL_TEXTINPUT:
        KeyboardRouter(m_root).typeText(event.text.text);
        break;
    case SDL_KEYDOWN:
        if (auto key = routedKey(event.key.keysym.sym))
            KeyboardRouter(m_root).press(*key);
        break;
    case SDL_WINDOWEVENT:
        // The window system may have lost our pixels; draw the whole tree again.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            m_root->setNeedsDisplay();
        break;
    default:
        break;
    }
}

// Window pixels back to points: (150, 300) at window scale 2 is (75, 150).
CGPoint DisplayHost::pointAt(int x, int y) const
{
    return { x / m_windowScale, y / m_windowScale };
}

void DisplayHost::drawIfNeeded()
{
    // Layout comes first so the render sees final frames; a false from renderIfNeeded means
    // nothing changed and the last presented frame stays.
    m_root->layoutIfNeeded();
    if (!m_renderer->renderIfNeeded(*m_root))
        return;
    cairo_surface_t* surface = m_renderer->surface();
    cairo_surface_flush(surface);
    // The flush above puts cairo's pending drawing into the data; the stride is the row pitch, and
    // RenderCopy with null rectangles stretches the texture over the whole window.
    SDL_UpdateTexture(m_texture, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    SDL_RenderClear(m_sdlRenderer);
    SDL_RenderCopy(m_sdlRenderer, m_texture, nullptr, nullptr);
    SDL_RenderPresent(m_sdlRenderer);
}

} // namespace sf

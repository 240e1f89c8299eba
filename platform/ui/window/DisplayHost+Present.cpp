// How DisplayHost shows a frame: drawn straight into the window's own pixels when they take the
// drawing pixel for pixel, then only the changed rectangles handed to the window system.
#include <algorithm>
#include <cairo.h>
#include <utility>
#include <vector>

#include "foundation/FirstFrameGate.h"
#include "ui/view/UIRenderer.h"
#include "ui/view/UIView.h"
#include "ui/window/DisplayHost.h"
#include "ui/window/SdlLibrary.h"
#include "ui/window/X11Scroll.h"

namespace sf {

void DisplayHost::drawIfNeeded()
{
    if (!m_sdlRenderer && (m_presentDue || m_windowPixelsStale || m_root->needsDisplayInTree()))
        m_presentDue = followWindowSurface() || m_presentDue;
    bool drawn = m_renderer->renderIfNeeded(*m_root);
    if (!drawn && !m_presentDue)
        return;
    if (m_sdlRenderer)
        presentThroughTexture();
    else
        presentToWindowSurface(m_presentDue);
    m_presentDue = false;
    // The first frame is on screen: the work held back for it goes ahead.
    FirstFrameGate::open();
}

bool DisplayHost::followWindowSurface()
{
    // SDL makes new pixels after a size change; the old ones must never be written again.
    SDL_Surface* target = m_sdl->GetWindowSurface(m_window);
    if (!m_windowPixelsStale && target == m_windowSurface && target && target->pixels == m_windowPixels
        && target->w == m_shownWidth && target->h == m_shownHeight)
        return false;
    m_windowPixelsStale = false;
    m_windowSurface = target;
    m_windowPixels = target ? target->pixels : nullptr;
    m_shownWidth = target ? target->w : 0;
    m_shownHeight = target ? target->h : 0;
    cairo_surface_t* surface = m_renderer->surface();
    m_viewport = WindowViewport::fit(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
        m_shownWidth, m_shownHeight);
    // The window's pixels take cairo's layout (one native-endian word, red in bits 16-23) as they are.
    const bool sameLayout = target && target->format->BytesPerPixel == 4 && target->format->Rmask == 0xff0000
        && target->format->Gmask == 0xff00 && target->format->Bmask == 0xff;
    m_drawsInWindow = sameLayout && m_viewport.pixelForPixel()
        && m_renderer->drawInto(static_cast<unsigned char*>(target->pixels), target->pitch);
    if (m_drawsInWindow) {
        if (m_drawing) {
            m_sdl->FreeSurface(m_drawing);
            m_drawing = nullptr;
        }
        if (!m_serverScroll)
            startServerScroll();
        return true;
    }
    // Another size or pixel layout: the renderer keeps its own pixels, which SDL converts and scales.
    m_renderer->drawInto(nullptr, 0);
    if (m_drawing)
        m_sdl->FreeSurface(m_drawing);
    surface = m_renderer->surface();
    m_drawing = m_sdl->CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(surface),
        cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), 32,
        cairo_image_surface_get_stride(surface), SDL_PIXELFORMAT_RGB888);
    return true;
}

void DisplayHost::presentToWindowSurface(bool whole)
{
    const bool serverMoved = std::exchange(m_serverMoved, false);
    if (!m_windowSurface)
        return;
    if (!m_drawsInWindow) {
        if (!m_drawing)
            return;
        SDL_Rect shown { m_viewport.shown.x, m_viewport.shown.y, m_viewport.shown.width, m_viewport.shown.height };
        m_sdl->FillRect(m_windowSurface, nullptr, 0);
        m_sdl->UpperBlitScaled(m_drawing, nullptr, m_windowSurface, &shown);
        m_sdl->UpdateWindowSurface(m_window);
        return;
    }
    // The frame was drawn in the window's pixels: only the changed rectangles go to the window system.
    if (whole) {
        if (m_serverScroll)
            m_serverScroll->sendingWhole();
        m_sdl->UpdateWindowSurface(m_window);
        return;
    }
    if (!serverMoved) {
        updateWindowRects(m_renderer->changedRects());
        return;
    }
    // The server moved what it shows: what was drawn goes after it, and where the server had
    // no pixels to move (covered, off the screen) what the drawing has there.
    updateWindowRects(m_renderer->lastDamage().rects());
    updateWindowRects(m_serverScroll->lostPixels());
}

void DisplayHost::startServerScroll()
{
    m_serverScroll = X11Scroll::forWindow(*m_sdl, m_window);
    if (!m_serverScroll)
        return;
    // The window shows the last frame whole only when the frame is drawn in its pixels and was
    // sent as it was drawn (not scaled, not a frame that is sent whole anyway). A frame that draws
    // all of the moved area anew has nothing to move.
    m_renderer->setMoveHook([this](const PixelMove& move) {
        const auto& drawn = m_renderer->lastDamage().rects();
        const bool redrawn = std::any_of(drawn.begin(), drawn.end(), [&](const PixelRect& r) {
            return r.contains(move.area);
        });
        m_serverMoved = m_drawsInWindow && !m_presentDue && !redrawn && m_serverScroll->move(move);
    });
}

void DisplayHost::updateWindowRects(const std::vector<PixelRect>& changed)
{
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    for (const PixelRect& r : changed)
        rects.push_back({ r.x, r.y, r.width, r.height });
    if (!rects.empty())
        m_sdl->UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
}

void DisplayHost::presentThroughTexture()
{
    cairo_surface_t* surface = m_renderer->surface();
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const PixelRect& r : m_renderer->changedRects()) {
        SDL_Rect rect { r.x, r.y, r.width, r.height };
        m_sdl->UpdateTexture(m_texture, &rect, pixels + std::ptrdiff_t(r.y) * stride + std::ptrdiff_t(r.x) * 4, stride);
    }
    int width = 0, height = 0;
    if (m_sdl->GetRendererOutputSize(m_sdlRenderer, &width, &height) == 0)
        m_viewport = WindowViewport::fit(m_viewport.drawingWidth, m_viewport.drawingHeight, width, height);
    SDL_Rect shown { m_viewport.shown.x, m_viewport.shown.y, m_viewport.shown.width, m_viewport.shown.height };
    m_sdl->RenderClear(m_sdlRenderer);
    m_sdl->RenderCopy(m_sdlRenderer, m_texture, nullptr, &shown);
    m_sdl->RenderPresent(m_sdlRenderer);
}

} // namespace sf

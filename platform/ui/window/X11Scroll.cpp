#include "ui/window/X11Scroll.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ui/graphics/DamageRegion.h"
#include "ui/window/SdlLibrary.h"
#include "ui/window/XlibLibrary.h"

namespace sf {

struct X11Scroll::Connection {
    const XlibLibrary& x;
    Display* display;
    Window window;
    GC gc;
};

std::unique_ptr<X11Scroll> X11Scroll::forWindow(const SdlLibrary& sdl, SDL_Window* window)
{
    // SCHOOLFIT_CLIENT_SCROLL=1 sends every scroll's pixels from the app (for comparisons).
    if (const char* off = std::getenv("SCHOOLFIT_CLIENT_SCROLL"); off && *off && *off != '0')
        return nullptr;
    // SDL's own call for the window's X11 handles.
    auto windowInfo = reinterpret_cast<decltype(&::SDL_GetWindowWMInfo)>(sdl.function("SDL_GetWindowWMInfo"));
    const XlibLibrary* x = XlibLibrary::get();
    if (!window || !windowInfo || !x)
        return nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!windowInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    // The server reports what it could not copy (GraphicsExpose), or that it copied all (NoExpose).
    XGCValues values {};
    values.graphics_exposures = True;
    GC gc = x->CreateGC(info.info.x11.display, info.info.x11.window, GCGraphicsExposures, &values);
    if (!gc)
        return nullptr;
    return std::unique_ptr<X11Scroll>(
        new X11Scroll(std::make_unique<Connection>(Connection { *x, info.info.x11.display, info.info.x11.window, gc })));
}

X11Scroll::X11Scroll(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection))
{
}

X11Scroll::~X11Scroll()
{
    m_connection->x.FreeGC(m_connection->display, m_connection->gc);
}

void X11Scroll::sendingWhole()
{
    // Parenthesised: Xlib also defines NextRequest as a macro.
    m_wholeRequest = (m_connection->x.NextRequest)(m_connection->display);
}

bool X11Scroll::move(const PixelMove& move)
{
    // The answer to a copy whose frame was not sent piece by piece must not pass for this one's.
    lostPixels();
    const Connection& c = *m_connection;
    // An expose carries the last request the server had done when it happened. Those that came
    // before the whole window was sent are made good; a later one leaves nothing to copy from
    // until the expose, still queued for SDL, has the whole window sent again.
    std::vector<XEvent> exposes;
    XEvent event;
    while (c.x.CheckTypedWindowEvent(c.display, c.window, Expose, &event))
        exposes.push_back(event);
    bool exposed = false;
    for (auto e = exposes.rbegin(); e != exposes.rend(); ++e) {
        exposed = exposed || e->xexpose.serial >= m_wholeRequest;
        c.x.PutBackEvent(c.display, &*e);
    }
    if (exposed)
        return false;
    // After the move the pixel at p holds what was at p + (dx, dy); the rows and columns that keep
    // content are copied.
    const PixelRect& a = move.area;
    const int width = a.width - std::abs(move.dx), height = a.height - std::abs(move.dy);
    if (width <= 0 || height <= 0)
        return true;
    c.x.CopyArea(c.display, c.window, c.window, c.gc, a.x + std::max(0, move.dx), a.y + std::max(0, move.dy),
        unsigned(width), unsigned(height), a.x + std::max(0, -move.dx), a.y + std::max(0, -move.dy));
    // The server copies while the frame draws.
    c.x.Flush(c.display);
    m_copying = true;
    m_area = a;
    return true;
}

std::vector<PixelRect> X11Scroll::lostPixels()
{
    if (!std::exchange(m_copying, false))
        return {};
    const Connection& c = *m_connection;
    // The copy is answered by one NoExpose or by GraphicsExpose events, the last with a count of
    // 0; sending the frame has mostly brought the answer in already.
    std::vector<PixelRect> lost;
    for (bool synced = false;; synced = true) {
        XEvent event;
        if (c.x.CheckTypedWindowEvent(c.display, c.window, NoExpose, &event))
            return lost;
        while (c.x.CheckTypedWindowEvent(c.display, c.window, GraphicsExpose, &event)) {
            const XGraphicsExposeEvent& e = event.xgraphicsexpose;
            lost.push_back({ e.x, e.y, e.width, e.height });
            if (e.count == 0)
                return lost;
        }
        if (synced) {
            // No answer: nothing the server shows of the area is trusted.
            return { m_area };
        }
        c.x.Sync(c.display, False);
    }
}

} // namespace sf

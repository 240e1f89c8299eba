#include "ui/view/UIRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>

#include "ui/graphics/CGContext.h"
#include "ui/graphics/SurfacePixels.h"
#include "ui/view/UIView.h"

namespace sf {

UIRenderer::UIRenderer(CGSize size, CGFloat scale)
    : m_size(size)
    , m_scale(scale > 0 ? scale : 1)
{
    int width = std::clamp(static_cast<int>(std::ceil(size.width * m_scale)), 1, 16384);
    int height = std::clamp(static_cast<int>(std::ceil(size.height * m_scale)), 1, 16384);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_damage = DamageRegion(width, height, m_scale);
}

UIRenderer::~UIRenderer()
{
    cairo_surface_destroy(m_surface);
    if (m_scratch)
        cairo_surface_destroy(m_scratch);
}

bool UIRenderer::renderIfNeeded(UIView& root)
{
    UIView::FrameClock clock;
    root.layoutIfNeeded();
    root.setFrameDrawer(this);
    m_damage.clear();
    if (m_frames > 0 && !m_drawsAll && !root.needsDisplayInTree())
        return false;
    root.collectDamage(m_damage, { CGPointZero, m_size });
    if (m_frames == 0 || m_drawsAll)
        m_damage.addAll();
    m_drawsAll = false;
    m_damage.completeMove();
    if (m_damage.isEmpty() && !m_damage.move())
        return false;
    draw(root);
    return true;
}

bool UIRenderer::drawInto(unsigned char* pixels, int pitch)
{
    if (!pixels && !m_borrowed)
        return true;
    const int width = cairo_image_surface_get_width(m_surface);
    const int height = cairo_image_surface_get_height(m_surface);
    cairo_surface_t* next = pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, pitch)
                                   : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const bool fits = cairo_surface_status(next) == CAIRO_STATUS_SUCCESS;
    if (!fits) {
        cairo_surface_destroy(next);
        if (!m_borrowed)
            return false;
        next = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_surface_destroy(m_surface);
    m_surface = next;
    m_borrowed = fits && pixels;
    m_drawsAll = true;
    return fits;
}

std::vector<PixelRect> UIRenderer::changedRects() const
{
    if (!m_damage.move())
        return m_damage.rects();
    // What was drawn inside the moved area goes out with it.
    const PixelRect& area = m_damage.move()->area;
    std::vector<PixelRect> rects { area };
    for (const PixelRect& r : m_damage.rects()) {
        if (!area.contains(r))
            rects.push_back(r);
    }
    return rects;
}

void UIRenderer::copyPixels(const std::vector<PixelRect>& rects, unsigned char* out, std::ptrdiff_t pitch) const
{
    const unsigned char* pixels = cairo_image_surface_get_data(m_surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(m_surface);
    for (const PixelRect& r : rects) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(out + y * pitch + std::ptrdiff_t(r.x) * 4, pixels + y * stride + std::ptrdiff_t(r.x) * 4,
                std::size_t(r.width) * 4);
    }
}

void UIRenderer::movePixels(const PixelMove& move)
{
    cairo_surface_flush(m_surface);
    unsigned char* pixels = cairo_image_surface_get_data(m_surface);
    const std::ptrdiff_t stride = cairo_image_surface_get_stride(m_surface);
    const PixelRect& a = move.area;
    // Rows that keep content: those whose source row lies inside the area too.
    const int first = a.y + std::max(0, -move.dy), last = a.y + a.height - std::max(0, move.dy);
    const int x0 = a.x + std::max(0, -move.dx);
    const std::size_t bytes = std::size_t(a.width - std::abs(move.dx)) * 4;
    auto copyRow = [&](int y) {
        std::memmove(pixels + y * stride + x0 * 4, pixels + (y + move.dy) * stride + (x0 + move.dx) * 4, bytes);
    };
    if (move.dx == 0 && a.x == 0 && std::ptrdiff_t(a.width) * 4 == stride) {
        // Whole rows lie back to back: one move.
        std::memmove(pixels + first * stride, pixels + (first + move.dy) * stride, std::size_t(last - first) * std::size_t(stride));
    } else if (move.dy >= 0) {
        // Rows are read before they are overwritten: top down when content moves up, else bottom up.
        for (int y = first; y < last; ++y)
            copyRow(y);
    } else {
        for (int y = last - 1; y >= first; --y)
            copyRow(y);
    }
    cairo_surface_mark_dirty(m_surface);
}

void UIRenderer::render(UIView& root)
{
    UIView::FrameClock clock;
    root.layoutIfNeeded();
    m_damage.clear();
    // The marks stay for another renderer that draws the tree's frames (a window under a screenshot).
    if (root.frameDrawer() && root.frameDrawer() != this)
        root.measureForFullDrawing({ CGPointZero, m_size });
    else
        root.collectDamage(m_damage, { CGPointZero, m_size });
    m_damage.addAll();
    draw(root);
}

bool UIRenderer::damagesAll() const
{
    const auto& rects = m_damage.rects();
    return rects.size() == 1 && rects[0].x <= 0 && rects[0].y <= 0
        && rects[0].width >= cairo_image_surface_get_width(m_surface)
        && rects[0].height >= cairo_image_surface_get_height(m_surface);
}

void UIRenderer::draw(UIView& root)
{
    // Cairo antialiases a clipped stroke unlike an unclipped one, so a partial frame draws
    // unclipped into a scratch surface and copies just the damaged pixels: every frame leaves
    // the very pixels a full drawing would.
    const bool partial = !damagesAll();
    if (partial && m_damage.move()) {
        if (m_moveHook)
            m_moveHook(*m_damage.move());
        movePixels(*m_damage.move());
    }
    if (partial && !m_scratch) {
        m_scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(m_surface),
            cairo_image_surface_get_height(m_surface));
    }
    cairo_surface_t* target = partial ? m_scratch : m_surface;
    auto paint = [&](const UIView* cover) {
        cairo_t* cr = cairo_create(target);
        if (!cover) {
            for (const PixelRect& r : m_damage.rects())
                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_fill(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_scale(cr, m_scale, m_scale);
        CGContext context(cr);
        context.setDamage(&m_damage);
        context.setOpaqueCover(cover);
        // The root sits at the surface's origin whatever its frame says.
        CGRect frame = root.presentation().frame;
        context.translate(-frame.origin.x, -frame.origin.y);
        root.drawHierarchy(context);
        cairo_destroy(cr);
        return !context.opaqueCover();
    };
    // Under a view that paints every damaged pixel opaque, what lies below it need not be drawn;
    // should the drawing never reach it, everything is drawn after all.
    const UIView* cover = partial ? root.opaqueCover(m_damage) : nullptr;
    if (!paint(cover))
        paint(nullptr);
    if (partial) {
        cairo_surface_flush(m_scratch);
        cairo_t* copy = cairo_create(m_surface);
        for (const PixelRect& r : m_damage.rects())
            cairo_rectangle(copy, r.x, r.y, r.width, r.height);
        cairo_clip(copy);
        cairo_set_source_surface(copy, m_scratch, 0, 0);
        cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
        cairo_paint(copy);
        cairo_destroy(copy);
    }
    cairo_surface_flush(m_surface);
    ++m_frames;
}

UIColor UIRenderer::colorAt(CGPoint point) const
{
    return SurfacePixels::colorAt(m_surface, point, m_scale);
}

bool UIRenderer::writePNG(const std::string& path) const
{
    return cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace sf

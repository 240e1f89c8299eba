/*
 * Renders a view hierarchy with Cairo into an ARGB32 image surface sized in device pixels.
 * renderIfNeeded lays out and draws only on the first frame or when the tree asks for display.
 * render clears the surface, scales it to points, draws the tree and then clears the display
 * flags. colorAt and writePNG read whatever frame was last drawn.
 */
#include "ui/UIRenderer.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>

#include "ui/CGContext.h"
#include "ui/SurfacePixels.h"
#include "ui/UIView.h"

namespace sf {

UIRenderer::UIRenderer(CGSize size, CGFloat scale)
    : m_size(size)
    , m_scale(scale > 0 ? scale : 1)
{
    // Pixels are points times scale, rounded up and clamped to 1 to 16384; for example, 100.5
    // points at scale 2 gives 201.
    int width = std::clamp(static_cast<int>(std::ceil(size.width * m_scale)), 1, 16384);
    int height = std::clamp(static_cast<int>(std::ceil(size.height * m_scale)), 1, 16384);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

UIRenderer::~UIRenderer()
{
    cairo_surface_destroy(m_surface);
}

bool UIRenderer::renderIfNeeded(UIView& root)
{
    root.layoutIfNeeded();
    // The first frame is always drawn, whatever the flags say.
    if (m_frames > 0 && !root.needsDisplayInTree())
        return false;
    render(root);
    return true;
}

void UIRenderer::render(UIView& root)
{
    root.layoutIfNeeded();
    cairo_t* cr = cairo_create(m_surface);
    // Clears to transparent, then returns to normal compositing for drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_scale(cr, m_scale, m_scale);
    CGContext context(cr);
    // The root sits at the surface's origin whatever its frame says.
    CGRect frame = root.presentation().frame;
    context.translate(-frame.origin.x, -frame.origin.y);
    root.drawHierarchy(context);
    cairo_destroy(cr);
    // Flushes so that direct pixel reads see everything Cairo drew.
    cairo_surface_flush(m_surface);
    root.clearNeedsDisplayInTree();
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

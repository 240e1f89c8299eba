/*
 * Caches what a drawing callback produces in an ARGB32 image surface measured in device pixels,
 * and copies it into a cairo context on later calls. composite accepts only a positive scale plus
 * translation, works out the area's device rectangle and sub-pixel phase, and redraws the cache
 * after invalidate or when size, scale or phase changed. It then sets the bitmap as source at
 * whole device pixels and reports that rectangle as damaged.
 */
#include "ui/graphics/SubtreeRaster.h"

#include <cairo.h>
#include <cmath>

#include "ui/graphics/CGContext.h"
#include "ui/graphics/DamageRegion.h"

namespace sf {

namespace {

// Whole when within 1e-4 of an integer, so 20.00003 from float rounding counts as 20 and gets no
// phase.
bool isWhole(double v)
{
    return std::abs(v - std::round(v)) < 1e-4;
}

} // namespace

SubtreeRaster::~SubtreeRaster()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool SubtreeRaster::composite(CGContext& context, const CGRect& area, const std::function<void(CGContext&)>& draw)
{
    cairo_t* cr = context.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Rotation, skew, a flip or a zero scale cannot be copied pixel for pixel; false lets the
    // caller draw directly.
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0)
        return false;
    double left = area.minX(), top = area.minY();
    cairo_user_to_device(cr, &left, &top);
    double right = left + area.width() * m.xx, bottom = top + area.height() * m.yy;
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom))
        return false;
    // Between pixels the bitmap is drawn at the same fraction of a pixel and copied to whole ones.
    const double phaseX = isWhole(left) ? 0 : left - std::floor(left);
    const double phaseY = isWhole(top) ? 0 : top - std::floor(top);
    left = std::round(left - phaseX);
    top = std::round(top - phaseY);
    // Example: area x 10.25 and width 5 at scale 2 give left 20.5, phase 0.5, left 20, right 30.5
    // and width ceil(10.5 - 1e-4) = 11; the slack keeps 10.00001 from becoming 11.
    int width = static_cast<int>(std::ceil(right - left - 1e-4));
    int height = static_cast<int>(std::ceil(bottom - top - 1e-4));
    if (width <= 0 || height <= 0)
        return true;
    if (width > 4096 || height > 4096)
        return false;

    // A surface of the same size is reused and cleared; any change of scale or phase redraws,
    // because the pixels differ.
    if (m_stale || !m_surface || width != m_width || height != m_height || m.xx != m_scaleX || m.yy != m_scaleY
        || phaseX != m_phaseX || phaseY != m_phaseY) {
        if (m_surface && (width != m_width || height != m_height)) {
            cairo_surface_destroy(m_surface);
            m_surface = nullptr;
        }
        if (!m_surface)
            m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* drawing = cairo_create(m_surface);
        cairo_set_operator(drawing, CAIRO_OPERATOR_CLEAR);
        cairo_paint(drawing);
        cairo_set_operator(drawing, CAIRO_OPERATOR_OVER);
        cairo_translate(drawing, phaseX, phaseY);
        cairo_scale(drawing, m.xx, m.yy);
        cairo_translate(drawing, -area.minX(), -area.minY());
        CGContext inner(drawing);
        draw(inner);
        cairo_destroy(drawing);
        cairo_surface_flush(m_surface);
        m_width = width;
        m_height = height;
        m_scaleX = m.xx;
        m_scaleY = m.yy;
        m_phaseX = phaseX;
        m_phaseY = phaseY;
        m_stale = false;
        ++m_draws;
    }

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    // A copy on whole pixels may be cut to the damage without changing a pixel.
    cairo_set_source_surface(cr, m_surface, left, top);
    context.addDamagedPixels({ int(left), int(top), width, height });
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

} // namespace sf

/*
 * Keeps one cairo image surface holding what paint drew, keyed by a string together with the size
 * and the two scales it was drawn at. draw first reads the context's transform: only when it has
 * no rotation or skew, a positive scale and a whole-pixel offset is the cache rebuilt as needed
 * and painted as a single image. Otherwise, or when the surface cannot be made, paint draws
 * straight into the context inside a save and restore. invalidate frees the surface and clears the
 * key, and the destructor calls it.
 */
#include "training/CachedSurface.h"

#include <cairo.h>
#include <cmath>

#include "ui/CGContext.h"

namespace {

// A device offset counts as whole when it is within a thousandth of a pixel of one.
bool isWhole(double value)
{
    // An offset of 3.0004 counts as whole, while 3.002 does not.
    return std::fabs(value - std::round(value)) < 1e-3;
}

// Largest width or height, in pixels, that a cached surface may have.
constexpr int maximumSide = 8192;

} // namespace

CachedSurface::~CachedSurface()
{
    invalidate();
}

void CachedSurface::invalidate()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_key.clear();
}

void CachedSurface::draw(sf::CGContext& context, sf::CGSize size, const std::string& key,
    const std::function<void(sf::CGContext&)>& paint)
{
    cairo_t* cr = context.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only in this case do the surface's pixels land one to one on device pixels, so copying them
    // looks the same as painting directly.
    bool aligned = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0 && isWhole(m.x0) && isWhole(m.y0);
    if (!aligned || !rebuild(size, m.xx, m.yy, key, paint)) {
        context.saveGState();
        paint(context);
        context.restoreGState();
        return;
    }
    cairo_save(cr);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    // With pixels aligned one to one there is nothing to smooth, so the fastest filter is used.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_FAST);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool CachedSurface::rebuild(sf::CGSize size, double scaleX, double scaleY, const std::string& key,
    const std::function<void(sf::CGContext&)>& paint)
{
    // A cache hit needs an existing surface and a match on key, size and both scales; any
    // difference rebuilds.
    if (m_surface && key == m_key && size == m_size && scaleX == m_scaleX && scaleY == m_scaleY)
        return true;
    invalidate();
    // Pixel sizes round up: a width of 100.3 at scale 2 needs 201 pixels.
    double width = std::ceil(size.width * scaleX);
    double height = std::ceil(size.height * scaleY);
    // Written as a negation so that a NaN size fails too; a result of false makes draw paint
    // directly.
    if (!(width >= 1 && height >= 1 && width <= maximumSide && height <= maximumSide))
        return false;

    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(m_surface) != CAIRO_STATUS_SUCCESS) {
        invalidate();
        return false;
    }
    // The device scale lets paint draw in the same units as the caller while filling the scaled
    // pixels.
    cairo_surface_set_device_scale(m_surface, scaleX, scaleY);
    cairo_t* cr = cairo_create(m_surface);
    sf::CGContext cacheContext(cr);
    paint(cacheContext);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);

    m_key = key;
    m_size = size;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // Counts each real rebuild, so a cache hit leaves it unchanged.
    ++m_renders;
    return true;
}

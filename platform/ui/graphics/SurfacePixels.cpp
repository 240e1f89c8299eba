/*
 * Reads one pixel of a cairo image surface as an un-premultiplied colour, or clear when the
 * surface is missing, is not an image, or the point falls outside it.
 */
#include "ui/graphics/SurfacePixels.h"

#include <cairo.h>
#include <cmath>
#include <cstdint>

namespace sf {

UIColor SurfacePixels::colorAt(cairo_surface_t* surface, CGPoint point, CGFloat scale)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE)
        return UIColor::clearColor();
    int x = static_cast<int>(std::floor(point.x * scale)), y = static_cast<int>(std::floor(point.y * scale));
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) || y >= cairo_image_surface_get_height(surface))
        return UIColor::clearColor();
    cairo_surface_flush(surface);
    auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)
        + y * cairo_image_surface_get_stride(surface));
    std::uint32_t p = row[x];
    double a = (p >> 24) / 255.0;
    if (a <= 0)
        return UIColor::clearColor();
    // Premultiplied channels are divided by alpha: a stored red of 64 with alpha 128 reads back as
    // red 0.5.
    return { ((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a };
}

} // namespace sf

#pragma once

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

struct _cairo_surface;

namespace sf {

// Reads pixels back from cairo image surfaces (for tests and image probes).
class SurfacePixels {
public:
    // The un-premultiplied colour at a point given in points of a surface drawn at scale;
    // clear outside the surface.
    static UIColor colorAt(_cairo_surface* surface, CGPoint point, CGFloat scale);
};

} // namespace sf

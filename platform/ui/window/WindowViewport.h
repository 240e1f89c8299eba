#pragma once

#include "ui/graphics/DamageRegion.h"
#include "ui/graphics/Geometry.h"

namespace sf {

// Where the drawing sits in the window: pixel for pixel when the window has the drawing's size,
// else scaled to fit and centred (a window manager that tiles may give any size).
struct WindowViewport {
    // The drawing's pixels and the window's; the drawing fills `shown` of the window.
    int drawingWidth { 0 };
    int drawingHeight { 0 };
    PixelRect shown;

    static WindowViewport fit(int drawingWidth, int drawingHeight, int windowWidth, int windowHeight);
    bool pixelForPixel() const
    {
        return shown.x == 0 && shown.y == 0 && shown.width == drawingWidth && shown.height == drawingHeight;
    }
    // The point (in points of a drawing at `scale`) under a window pixel.
    CGPoint pointAt(int x, int y, CGFloat scale) const;
};

} // namespace sf

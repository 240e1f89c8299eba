/*
 * Fits a drawing's pixels into a window's pixels, pixel for pixel when the sizes match, else
 * scaled uniformly and centred. It maps window pixels back to drawing points.
 */
#include "ui/window/WindowViewport.h"

#include <algorithm>
#include <cmath>

namespace sf {

WindowViewport WindowViewport::fit(int drawingWidth, int drawingHeight, int windowWidth, int windowHeight)
{
    WindowViewport viewport { drawingWidth, drawingHeight, {} };
    // With any side 0 or less, the shown rectangle stays empty, and pointAt then returns the
    // origin.
    if (drawingWidth <= 0 || drawingHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return viewport;
    if (drawingWidth == windowWidth && drawingHeight == windowHeight) {
        viewport.shown = { 0, 0, drawingWidth, drawingHeight };
        return viewport;
    }
    // For example, a 1600x1200 drawing in a 1000x1000 window uses factor 0.625 and shows 1000x750
    // at y 125.
    double factor = std::min(double(windowWidth) / drawingWidth, double(windowHeight) / drawingHeight);
    int width = std::clamp(static_cast<int>(std::lround(drawingWidth * factor)), 1, windowWidth);
    int height = std::clamp(static_cast<int>(std::lround(drawingHeight * factor)), 1, windowHeight);
    viewport.shown = { (windowWidth - width) / 2, (windowHeight - height) / 2, width, height };
    return viewport;
}

CGPoint WindowViewport::pointAt(int x, int y, CGFloat scale) const
{
    if (shown.isEmpty() || scale <= 0)
        return {};
    CGFloat horizontal = CGFloat(drawingWidth) / shown.width;
    CGFloat vertical = CGFloat(drawingHeight) / shown.height;
    // In that example at scale 2, window pixel (500, 500) maps to 500 × 1.6 / 2 = 400 and 375 ×
    // 1.6 / 2 = 300.
    return { (x - shown.x) * horizontal / scale, (y - shown.y) * vertical / scale };
}

} // namespace sf

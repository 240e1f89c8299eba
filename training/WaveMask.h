#pragma once

#include <span>
#include <vector>

// Translucent layers of one colour, each filling the area below a line (y grows downwards),
// rendered together as one 8-bit mask on a pixel grid. A pixel's coverage by a layer is the exact
// area of the pixel below that layer's line, and the layers combine as alphas laid over one
// another, so masking an opaque colour with the result leaves what filling each layer in turn
// with that alpha would.
namespace wave_mask {

// A line through points at evenly spaced x, in pixels: point i lies at (x0 + i * dx, y[i]).
// The area below it spans the points' x range; dx is positive.
struct Line {
    double x0 { 0 };
    double dx { 1 };
    std::vector<double> y;
};

// A rectangle of whole pixels.
struct Area {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };
};

// Writes `area`'s mask values into `mask`, rows of `stride` bytes from the area's top left
// (`mask` is resized to fit). Each layer covers with `layerAlpha` (0 to 1).
void render(std::span<const Line> lines, double layerAlpha, const Area& area, std::vector<unsigned char>& mask,
    int stride);

} // namespace wave_mask

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin {

// A small RGBA picture the service draws its artwork and map tiles into, written out as PNG
// with libpng. Shapes are given as inside-tests and filled with 4 × 4 samples a pixel, which
// is all the anti-aliasing flat artwork needs.
class Raster {
public:
    struct Colour {
        std::uint8_t r { 0 }, g { 0 }, b { 0 }, a { 255 };
    };
    // Whether a point (in pixels, y down) is inside a shape.
    using Shape = std::function<bool(double x, double y)>;

    Raster(int width, int height, Colour background = { 0, 0, 0, 0 });

    int width() const { return m_width; }
    int height() const { return m_height; }
    Colour pixel(int x, int y) const;

    void fill(const Shape& shape, Colour colour);
    // Sharp-edged rectangle, clipped to the picture.
    void fillRect(int x, int y, int width, int height, Colour colour);
    // Six hex digits; anything else gives the accent colour.
    static Colour parse(const std::string& hex);

    // The picture as PNG bytes (fast compression: tiles are made per request).
    std::string png() const;

private:
    void blend(int x, int y, Colour colour, double coverage);

    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels; // RGBA, not premultiplied
};

} // namespace standin

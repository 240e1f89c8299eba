#pragma once

#include <cairo.h>
#include <cstdint>
#include <string>

namespace sf::test {

// How two image surfaces of one size differ: the count of unequal pixels and the first of them.
struct SurfaceDiff {
    int differing { 0 };
    int firstX { -1 };
    int firstY { -1 };

    static SurfaceDiff between(cairo_surface_t* a, cairo_surface_t* b)
    {
        SurfaceDiff diff;
        int stride = cairo_image_surface_get_stride(a);
        int height = cairo_image_surface_get_height(a);
        int width = cairo_image_surface_get_width(a);
        const unsigned char* pa = cairo_image_surface_get_data(a);
        const unsigned char* pb = cairo_image_surface_get_data(b);
        for (int y = 0; y < height; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(pa + y * stride);
            const auto* rb = reinterpret_cast<const std::uint32_t*>(pb + y * stride);
            for (int x = 0; x < width; ++x) {
                if (ra[x] != rb[x] && diff.differing++ == 0) {
                    diff.firstX = x;
                    diff.firstY = y;
                }
            }
        }
        return diff;
    }

    std::string where() const { return "first at pixel " + std::to_string(firstX) + "," + std::to_string(firstY); }
};

} // namespace sf::test

/*
 * Compares two cairo image surfaces pixel by pixel as 32-bit words over their common width and
 * height, each row found through its own surface's stride. It collects the count of differing
 * pixels, the first one in row order and the box that holds them all; where() formats the first
 * for a message.
 */
#pragma once

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <string>

namespace sf {

// How two image surfaces of one size differ: the count of unequal pixels, the first of them and
// the pixel box that holds them all.
struct SurfaceDiff {
    int differing { 0 };
    int firstX { -1 };
    int firstY { -1 };
    // maxX and maxY start below minX and minY, so an empty diff has an empty box; differing is
    // then 0 and firstX, firstY stay -1.
    int minX { 0 }, minY { 0 }, maxX { -1 }, maxY { -1 };

    static SurfaceDiff between(cairo_surface_t* a, cairo_surface_t* b)
    {
        SurfaceDiff diff;
        int stride = cairo_image_surface_get_stride(a);
        int height = std::min(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
        int width = std::min(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
        const unsigned char* pa = cairo_image_surface_get_data(a);
        const unsigned char* pb = cairo_image_surface_get_data(b);
        int strideB = cairo_image_surface_get_stride(b);
        for (int y = 0; y < height; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(pa + y * stride);
            const auto* rb = reinterpret_cast<const std::uint32_t*>(pb + y * strideB);
            for (int x = 0; x < width; ++x) {
                if (ra[x] == rb[x])
                    continue;
                // Rows are scanned top to bottom, so the first difference fixes minY for good and
                // each later one raises maxY; only x needs both min and max.
                if (diff.differing++ == 0) {
                    diff.firstX = diff.minX = diff.maxX = x;
                    diff.firstY = diff.minY = diff.maxY = y;
                }
                diff.minX = std::min(diff.minX, x);
                diff.maxX = std::max(diff.maxX, x);
                diff.maxY = y;
            }
        }
        return diff;
    }

    std::string where() const { return "first at pixel " + std::to_string(firstX) + "," + std::to_string(firstY); }
};

} // namespace sf

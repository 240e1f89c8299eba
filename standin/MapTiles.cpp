/*
 * Draws map tiles on request. png() checks z, x and y against the zoom's range, fills a Raster
 * with the land colour, and draws one-pixel grid lines on the top and left edges. It then writes
 * the "z/x/y" label with a tiny dot font and encodes the picture to PNG. Nothing is cached, so
 * every call draws and compresses a new tile.
 */
#include "standin/MapTiles.h"

#include <array>

#include "standin/Raster.h"

namespace standin::MapTiles {

namespace {

constexpr Raster::Colour kLand { 0xf2, 0xef, 0xe4, 255 };
constexpr Raster::Colour kGrid { 0xc8, 0xc2, 0xb4, 255 };
constexpr Raster::Colour kInk { 0x55, 0x55, 0x55, 255 };
// Each font dot is a 3 × 3 pixel square, so a glyph covers 9 × 15 pixels.
constexpr int kDot = 3; // pixels a font dot takes

// Digits and "/" in a 3 × 5 dot font, one row a number, the high bit leftmost.
constexpr std::array<std::array<unsigned, 5>, 11> kFont { {
    { 7, 5, 5, 5, 7 },
    { 2, 6, 2, 2, 7 },
    { 7, 1, 7, 4, 7 },
    { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 },
    { 7, 4, 7, 1, 7 },
    { 7, 4, 7, 5, 7 },
    { 7, 1, 1, 1, 1 },
    { 7, 5, 7, 5, 7 },
    { 7, 5, 7, 1, 7 },
    { 1, 1, 2, 4, 4 },
} };

// Handles only digits and "/". The text comes from std::to_string of non-negative longs, so no
// other characters reach it.
void write(Raster& raster, const std::string& text, int left, int top)
{
    for (char c : text) {
        const auto& glyph = kFont[c == '/' ? 10 : static_cast<std::size_t>(c - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Column 0 tests the mask 4, the leftmost of the row's three bits, and column 2
                // tests the mask 1.
                if (glyph[static_cast<std::size_t>(row)] & (4u >> column))
                    raster.fillRect(left + column * kDot, top + row * kDot, kDot, kDot, kInk);
            }
        }
        // Advances four dots (12 pixels), leaving a one-dot gap between glyphs.
        left += 4 * kDot;
    }
}

} // namespace

std::optional<std::string> png(long z, long x, long y)
{
    if (z < 0 || z > kMaxZoom)
        return std::nullopt;
    // Zoom z has 2^z tiles per side; with z at most 19, the shift fits in a long.
    const long count = 1L << z;
    // For example, at z = 2, x and y must each lie in 0..3.
    if (x < 0 || y < 0 || x >= count || y >= count)
        return std::nullopt;
    Raster raster(kSize, kSize, kLand);
    // Each tile draws only its top and left edges, so neighbouring tiles together show a
    // continuous grid.
    raster.fillRect(0, 0, kSize, 1, kGrid);
    raster.fillRect(0, 0, 1, kSize, kGrid);
    // The longest label, "19/524287/524287", is 16 glyphs × 12 = 192 pixels, ending at x = 200
    // inside the 256-pixel tile.
    write(raster, std::to_string(z) + "/" + std::to_string(x) + "/" + std::to_string(y), 8, 8);
    return raster.png();
}

} // namespace standin::MapTiles

#pragma once

#include <optional>
#include <string>

namespace standin {

// Generated map tiles for the app's map view: 256 × 256 PNG in a light land colour with a
// grid line along the tile's top and left edges and the tile's "z/x/y" in small digits, so
// that tests can tell tiles apart.
namespace MapTiles {

constexpr int kSize = 256;
constexpr int kMaxZoom = 19;

// The tile at zoom z, column x and row y; nothing outside the zoom's range.
std::optional<std::string> png(long z, long x, long y);

} // namespace MapTiles

} // namespace standin

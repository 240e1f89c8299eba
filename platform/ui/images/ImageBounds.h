#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "ui/graphics/Geometry.h"

namespace sf {

// The pixel size a PNG, JPEG or GIF declares in its header, read without decoding; nothing
// for other or unreadable data. Lets a page's image be refused before a small file that
// claims a huge picture is decoded.
std::optional<CGSize> declaredImageSize(std::string_view bytes);

// A fetched image (a page's, an avatar) may hold at most this many pixels, 4096 x 4096,
// and come in at most this many bytes.
constexpr double kMaxPageImagePixels = 16.0 * 1024 * 1024;
constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;

// Whether fetched bytes are small enough to decode: within the byte limit, and a declared size
// (when the header gives one) within the pixel limit.
bool imageBytesWithinLimits(std::string_view bytes);

} // namespace sf

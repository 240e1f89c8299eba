#pragma once

#include <optional>
#include <string_view>

#include "ui/Geometry.h"

namespace sf {

// The pixel size a PNG, JPEG or GIF declares in its header, read without decoding; nothing
// for other or unreadable data. Lets a page's image be refused before a small file that
// claims a huge picture is decoded.
std::optional<CGSize> declaredImageSize(std::string_view bytes);

// A page's images may hold at most this many pixels.
constexpr double kMaxPageImagePixels = 16.0 * 1024 * 1024;

} // namespace sf

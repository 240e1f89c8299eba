#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "ui/graphics/Geometry.h"

namespace sf {

// The pixel size a PNG, JPEG or GIF declares in its header, read without decoding; nothing
// for other or unreadable data. Lets a fetched image be refused before its transfer is handed
// on to be decoded.
std::optional<CGSize> declaredImageSize(std::string_view bytes);

// Any image the app decodes may hold at most this many pixels, 4096 x 4096; a fetched one
// (a page's, an avatar, a map tile) may come in at most this many bytes.
constexpr double kMaxImagePixels = 16.0 * 1024 * 1024;
constexpr std::size_t kMaxImageBytes = 4 * 1024 * 1024;

// How large a picture one decoding may make.
struct ImageLimits {
    double maxPixels { kMaxImagePixels };
    // The longest side; cairo draws nothing wider or higher than this.
    double maxSide { 32767 };
};

// The one check of an image's size: every decoding asks it with the size the data declares,
// before any pixel is decoded. A refusal is counted (see refusedImageCount).
bool declaredSizeWithinLimits(CGSize declared, const ImageLimits& limits = {});

// Images refused by declaredSizeWithinLimits since the process began; for tests and diagnostics.
std::size_t refusedImageCount();

// Whether fetched bytes are small enough to hand on: within the byte limit, and a declared size
// (when the header gives one) within the limits. Decoding checks the size again, for every format.
bool imageBytesWithinLimits(std::string_view bytes, const ImageLimits& limits = {});

} // namespace sf

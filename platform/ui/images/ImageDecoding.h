#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "ui/graphics/Geometry.h"
#include "ui/images/ImageBounds.h"

struct _cairo_surface;

namespace sf {

// What became of decoding: a picture, data that is no image the app reads, or a picture
// larger than the limits, refused before its pixels were decoded.
enum class ImageDecodeStatus { Decoded,
    Unreadable,
    TooLarge };

struct ImageDecodeRequest {
    ImageLimits limits;
    // When set, the picture comes out scaled down, proportions kept, to the smallest size that
    // still covers this many pixels (a grid cell's thumbnail); it is never enlarged.
    std::optional<CGSize> coverPixels;
};

struct SurfaceRelease {
    void operator()(_cairo_surface* surface) const;
};
using SurfaceHandle = std::unique_ptr<_cairo_surface, SurfaceRelease>;

struct DecodedBitmap {
    SurfaceHandle surface; // premultiplied ARGB32; null unless decoded
    ImageDecodeStatus status { ImageDecodeStatus::Unreadable };
};

// Decodes PNG, JPEG, GIF, BMP, TIFF or ICO bytes; any other format is unreadable. Every format's
// declared size passes declaredSizeWithinLimits before a pixel is decoded.
DecodedBitmap decodeBitmap(std::string_view bytes, const ImageDecodeRequest& request);

// The pixel size that covers `cover` with a picture of `size`, proportions kept, never larger
// than size itself and never below one pixel.
CGSize coveringSize(CGSize size, CGSize cover);

namespace detail {
// JPEG through libjpeg, scaled while decoding (scale_denom) when a cover size allows it. Nothing
// for a JPEG it does not handle (CMYK), which then goes the general way.
std::optional<DecodedBitmap> decodeJpeg(std::string_view bytes, const ImageDecodeRequest& request);
} // namespace detail

} // namespace sf

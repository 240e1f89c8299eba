#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/graphics/Geometry.h"
#include "ui/images/ImageDecoding.h"

namespace sf {

// Vector artwork from the assets folder as it was last drawn: its size and its pixels at each
// pixel size it was drawn at, kept in files below the data directory and named by the
// artwork's bytes and the renderer's version. A start that finds them draws its artwork without
// loading the renderer. Only a cache: a file that is missing or does not fit is drawn again,
// and a folder that cannot be written only means that the next start draws again too.
class ArtworkCache {
public:
    // The name of some artwork's files; the same bytes always give the same key.
    static std::string keyFor(std::string_view svgBytes);
    static std::string directory();

    static std::optional<CGSize> size(const std::string& key);
    static void storeSize(const std::string& key, CGSize size);
    // Premultiplied ARGB32 pixels, or null when none of that size are kept.
    static SurfaceHandle pixels(const std::string& key, int width, int height);
    static void storePixels(const std::string& key, _cairo_surface* surface);
};

} // namespace sf

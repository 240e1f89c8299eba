#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "ui/graphics/Geometry.h"
#include "ui/images/ImageDecoding.h"

struct _cairo;
struct _RsvgHandle;

namespace sf {

// SVG artwork, drawn by librsvg. Artwork from the assets folder goes through the artwork cache:
// its size and its pixels at a size already drawn come from there, and the library is loaded
// only when something is not there yet.
class VectorArtwork {
public:
    // nullptr when the bytes are no SVG the library reads (status Unreadable) or declare a size
    // beyond the limits (TooLarge). `cached` artwork looks in the artwork cache first.
    static std::shared_ptr<VectorArtwork> read(std::string_view bytes, const ImageLimits& limits, bool cached,
        ImageDecodeStatus& status);

    VectorArtwork(const VectorArtwork&) = delete;
    VectorArtwork& operator=(const VectorArtwork&) = delete;
    ~VectorArtwork();

    // The intrinsic size, in points.
    CGSize size() const { return m_size; }
    // Draws the artwork over (0, 0, size) of the current user space.
    void render(_cairo* cr, CGSize size) const;
    // The artwork drawn into a new surface of a pixel size; null when it cannot be drawn.
    SurfaceHandle raster(int width, int height) const;

private:
    VectorArtwork() = default;
    // The library's handle, made on first need; null when the library cannot have it.
    _RsvgHandle* handle() const;

    std::string m_bytes;
    // Empty for artwork that is not cached.
    std::string m_key;
    CGSize m_size;
    mutable std::once_flag m_handleMade;
    mutable _RsvgHandle* m_handle { nullptr };
};

} // namespace sf

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"
#include "ui/images/ImageDecoding.h"

struct _cairo;
struct _cairo_surface;

namespace sf {

class CGContext;
class VectorArtwork;

enum class UIImageRenderingMode { Automatic,
    AlwaysOriginal,
    AlwaysTemplate };

// An immutable image: either vector artwork (SVG, drawn sharp at any scale) or a bitmap.
// Shared by pointer; a missing image is a null pointer, and drawing code treats null as nothing.
class UIImage {
public:
    // Artwork from the assets folder by name: "<name>.svg", "<name>@2x.png" or "<name>.png"
    // (a name may also carry its extension). nullptr when there is none.
    static std::shared_ptr<UIImage> imageNamed(const std::string& name);
    static std::shared_ptr<UIImage> imageWithContentsOfFile(const std::string& path);
    // PNG, JPEG, GIF, BMP, TIFF, ICO or SVG bytes within the image limits; nullptr for anything
    // unreadable or too large.
    static std::shared_ptr<UIImage> imageWithData(const std::vector<std::uint8_t>& bytes, CGFloat scale = 1);
    // The same with the limits and the thumbnail size of a request; status says why there is none.
    static std::shared_ptr<UIImage> decode(std::string_view bytes, const ImageDecodeRequest& request, CGFloat scale = 1,
        ImageDecodeStatus* status = nullptr);
    // A bitmap of size points at scale, drawn by the callback (the context starts transparent).
    static std::shared_ptr<UIImage> imageWithSize(CGSize size, CGFloat scale,
        const std::function<void(CGContext&)>& draw);

    ~UIImage();
    UIImage(const UIImage&) = delete;
    UIImage& operator=(const UIImage&) = delete;

    // Size in points (pixels divided by scale for bitmaps).
    CGSize size() const { return m_size; }
    CGFloat scale() const { return m_scale; }
    // The asset name or file it came from, empty for data and drawn images; for dumps.
    const std::string& name() const { return m_name; }
    bool isVector() const { return m_vector != nullptr; }

    UIImageRenderingMode renderingMode() const { return m_renderingMode; }
    // The same artwork drawn as a template (its alpha filled with a tint colour) or as is.
    std::shared_ptr<UIImage> imageWithRenderingMode(UIImageRenderingMode mode) const;

    // Draws the image stretched into rect. A tint colour, when given and the image is a
    // template, fills the image's shape instead of its own colours.
    void drawInRect(CGContext& context, const CGRect& rect, std::optional<UIColor> tint = {}, CGFloat alpha = 1) const;

    // Encoded bytes: PNG always works; JPEG with quality 0..1. Empty on failure.
    std::vector<std::uint8_t> pngData() const;
    std::vector<std::uint8_t> jpegData(CGFloat quality) const;

    // The colour of one pixel of a bitmap (points from the top-left); clear outside or for vectors.
    UIColor pixelAt(CGPoint point) const;

private:
    UIImage() = default;
    // decode(), with artwork from the assets folder going through the artwork cache.
    static std::shared_ptr<UIImage> decodeArtwork(std::string_view bytes, const ImageDecodeRequest& request,
        CGFloat scale, ImageDecodeStatus* status, bool cached);
    // A bitmap of the image at its own scale, made on demand for vector artwork.
    _cairo_surface* rasterized() const;
    void drawVector(_cairo* cr, CGSize size) const;
    // The artwork rendered at a pixel size, kept for the next draw at that size.
    _cairo_surface* rasterOfPixels(int width, int height) const;

    struct SizedRaster {
        int width;
        int height;
        _cairo_surface* surface;
    };

    _cairo_surface* m_surface { nullptr };
    std::shared_ptr<const VectorArtwork> m_vector;
    CGSize m_size;
    CGFloat m_scale { 1 };
    std::string m_name;
    UIImageRenderingMode m_renderingMode { UIImageRenderingMode::Automatic };
    mutable _cairo_surface* m_rasterCache { nullptr };
    mutable std::vector<SizedRaster> m_sizedRasters;
};

using UIImagePtr = std::shared_ptr<UIImage>;

} // namespace sf

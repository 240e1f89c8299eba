/*
 * Holds one picture as either a decoded bitmap surface or vector artwork, with a size in points
 * and a scale. Factories read bytes from the assets folder, a file or memory and funnel them into
 * decodeArtwork. SVG-looking bytes go to VectorArtwork and all other bytes to decodeBitmap. Vector
 * drawing copies rasters kept per pixel size, while tinted or translucent drawing first collects
 * into a cairo group. rasterized supplies a bitmap for PNG and JPEG export.
 */
#include "ui/images/UIImage.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <iterator>
#include <map>

#include "ui/graphics/CGContext.h"
#include "ui/graphics/SurfacePixels.h"
#include "ui/images/AssetCatalog.h"
#include "ui/images/ImageDecoding.h"
#include "ui/images/VectorArtwork.h"

namespace sf {

namespace {

bool looksLikeSvg(std::string_view bytes)
{
    // Only the first 512 bytes are searched, so an SVG whose root tag comes later is treated as a
    // bitmap.
    return bytes.substr(0, 512).find("<svg") != std::string_view::npos;
}

// Appends each chunk cairo writes and always reports success.
cairo_status_t writeBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::map<std::string, std::shared_ptr<UIImage>>& namedCache()
{
    static std::map<std::string, std::shared_ptr<UIImage>> cache;
    return cache;
}

} // namespace

// Releases the bitmap, the export raster and every per-size raster this image made.
UIImage::~UIImage()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
    if (m_rasterCache)
        cairo_surface_destroy(m_rasterCache);
    for (const SizedRaster& raster : m_sizedRasters)
        cairo_surface_destroy(raster.surface);
}

std::shared_ptr<UIImage> UIImage::imageNamed(const std::string& name)
{
    auto& cache = namedCache();
    // A name found before returns the very same instance. Names that failed are not stored, so
    // they are looked up again on each call.
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    std::string path = AssetCatalog::pathForImage(name);
    if (path.empty())
        return nullptr;
    // An unreadable file gives empty bytes, which decodeArtwork turns into null.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bool retina = path.find("@2x.") != std::string::npos, triple = path.find("@3x.") != std::string::npos;
    auto image = decodeArtwork({ reinterpret_cast<const char*>(bytes.data()), bytes.size() }, {},
        triple ? 3 : retina ? 2
                            : 1,
        nullptr, true);
    if (!image)
        return nullptr;
    image->m_name = name;
    cache[name] = image;
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithContentsOfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Only an @2x file gets scale 2 here; @3x is read at scale 1.
    auto image = imageWithData(bytes, path.find("@2x.") != std::string::npos ? 2 : 1);
    if (image)
        image->m_name = path;
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithData(const std::vector<std::uint8_t>& bytes, CGFloat scale)
{
    // The usual limits, no cover size, and no status reported.
    return decode({ reinterpret_cast<const char*>(bytes.data()), bytes.size() }, {}, scale);
}

std::shared_ptr<UIImage> UIImage::decode(std::string_view bytes, const ImageDecodeRequest& request, CGFloat scale,
    ImageDecodeStatus* status)
{
    return decodeArtwork(bytes, request, scale, status, false);
}

std::shared_ptr<UIImage> UIImage::decodeArtwork(std::string_view bytes, const ImageDecodeRequest& request,
    CGFloat scale, ImageDecodeStatus* status, bool cached)
{
    ImageDecodeStatus ignored = ImageDecodeStatus::Unreadable;
    // The status is always written, starting as Unreadable. When the caller gives no slot, a local
    // one absorbs it.
    ImageDecodeStatus& outcome = status ? *status : ignored;
    outcome = ImageDecodeStatus::Unreadable;
    if (bytes.empty())
        return nullptr;
    std::shared_ptr<UIImage> image(new UIImage());
    // A scale of zero or less becomes 1.
    image->m_scale = scale > 0 ? scale : 1;
    if (looksLikeSvg(bytes)) {
        image->m_vector = VectorArtwork::read(bytes, request.limits, cached, outcome);
        if (!image->m_vector)
            return nullptr;
        // Vector artwork ignores the scale: its size comes from the artwork, and it is rendered at
        // device resolution when drawn.
        image->m_scale = 1;
        image->m_size = image->m_vector->size();
        return image;
    }
    DecodedBitmap bitmap = decodeBitmap(bytes, request);
    outcome = bitmap.status;
    if (!bitmap.surface)
        return nullptr;
    // The image takes ownership of the surface, which the destructor releases.
    image->m_surface = bitmap.surface.release();
    // Points are pixels divided by the scale; for example, 300 x 150 pixels at scale 3 is 100 x 50
    // points.
    image->m_size = { cairo_image_surface_get_width(image->m_surface) / image->m_scale,
        cairo_image_surface_get_height(image->m_surface) / image->m_scale };
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithSize(CGSize size, CGFloat scale, const std::function<void(CGContext&)>& draw)
{
    if (scale <= 0)
        scale = 1;
    // Pixels round up and never fall below one; for example, 10.2 x 5 points at scale 2 is 21 x 10
    // pixels. A side above 16384 pixels returns null.
    int width = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    if (width > 16384 || height > 16384)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // The drawing block then works in points on a surface that starts transparent.
    cairo_scale(cr, scale, scale);
    CGContext context(cr);
    if (draw)
        draw(context);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::shared_ptr<UIImage> image(new UIImage());
    image->m_surface = surface;
    image->m_scale = scale;
    image->m_size = size;
    return image;
}

std::shared_ptr<UIImage> UIImage::imageWithRenderingMode(UIImageRenderingMode mode) const
{
    std::shared_ptr<UIImage> copy(new UIImage());
    // The bitmap is shared through cairo's reference count rather than copied. The per-size
    // rasters are not carried over, so the copy makes its own.
    if (m_surface)
        copy->m_surface = cairo_surface_reference(m_surface);
    copy->m_vector = m_vector;
    copy->m_size = m_size;
    copy->m_scale = m_scale;
    copy->m_name = m_name;
    copy->m_renderingMode = mode;
    return copy;
}

void UIImage::drawInRect(CGContext& context, const CGRect& rect, std::optional<UIColor> tint, CGFloat alpha) const
{
    if (rect.width() <= 0 || rect.height() <= 0 || m_size.width <= 0 || m_size.height <= 0)
        return;
    cairo_t* cr = context.cairo();
    // A tint applies unless the mode is AlwaysOriginal.
    bool templated = tint && m_renderingMode != UIImageRenderingMode::AlwaysOriginal;
    cairo_save(cr);
    // The group gathers the whole drawing, so it can be used as one mask or faded as one layer
    // instead of shape by shape.
    if (templated || alpha < 1)
        cairo_push_group(cr);
    // The inner save and restore undo the translate and scale before the group is used in the
    // outer space.
    cairo_save(cr);
    cairo_translate(cr, rect.minX(), rect.minY());
    if (m_vector) {
        drawVector(cr, rect.size);
    } else if (m_surface) {
        // Maps the whole surface onto the rect whatever m_scale is; the aspect ratio follows the
        // rect.
        cairo_scale(cr, rect.width() / cairo_image_surface_get_width(m_surface),
            rect.height() / cairo_image_surface_get_height(m_surface));
        cairo_set_source_surface(cr, m_surface, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        // Edge pixels extend outwards, so a stretched image does not fade at its borders.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(m_surface), cairo_image_surface_get_height(m_surface));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    if (templated) {
        // Only the image's alpha is kept, as a mask for the tint colour; the image's alpha
        // argument multiplies into the tint's alpha.
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha() * alpha);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    } else if (alpha < 1) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

void UIImage::drawVector(cairo_t* cr, CGSize size) const
{
    // Where points map to whole pixels by a plain scale, the artwork is rendered once per pixel
    // size and copied from then on; anything else (rotation, a fractional spot) renders directly.
    cairo_matrix_t m;
    // m.xx and m.yy are device pixels per point, and x, y is where the origin lands on the device.
    // For example, 24 x 24 points at (10, 5) and scale 2 is 48 x 48 pixels at (20, 10), which is
    // aligned. An origin at 10.25 lands on 20.5, which is not whole, so that drawing renders
    // directly.
    cairo_get_matrix(cr, &m);
    double x = 0, y = 0;
    cairo_user_to_device(cr, &x, &y);
    double width = size.width * m.xx, height = size.height * m.yy;
    // Allows 1e-3 of drift, which the rounding below then removes.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-3; };
    bool aligned = m.xy == 0 && m.yx == 0 && whole(x) && whole(y) && whole(width) && whole(height) && width >= 1
        && height >= 1 && width <= 4096 && height <= 4096;
    if (!aligned) {
        m_vector->render(cr, size);
        return;
    }
    int pixelWidth = static_cast<int>(std::lround(width)), pixelHeight = static_cast<int>(std::lround(height));
    cairo_surface_t* raster = rasterOfPixels(pixelWidth, pixelHeight);
    if (!raster)
        return;
    cairo_save(cr);
    // The identity matrix copies the raster one-to-one onto device pixels.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster, std::round(x), std::round(y));
    cairo_rectangle(cr, std::round(x), std::round(y), pixelWidth, pixelHeight);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* UIImage::rasterOfPixels(int width, int height) const
{
    // Sizes are matched exactly, in pixels, by a linear scan.
    for (const SizedRaster& raster : m_sizedRasters) {
        if (raster.width == width && raster.height == height)
            return raster.surface;
    }
    // A view draws its artwork at one or two sizes; a few slots cover resizing without growing.
    constexpr std::size_t kSizesKept = 4;
    // When all four slots are full, the oldest raster is destroyed first.
    if (m_sizedRasters.size() >= kSizesKept) {
        cairo_surface_destroy(m_sizedRasters.front().surface);
        m_sizedRasters.erase(m_sizedRasters.begin());
    }
    cairo_surface_t* surface = m_vector->raster(width, height).release();
    // A raster that cannot be made is not stored, so the next draw tries again.
    if (!surface)
        return nullptr;
    m_sizedRasters.push_back({ width, height, surface });
    return surface;
}

cairo_surface_t* UIImage::rasterized() const
{
    if (m_surface)
        return m_surface;
    // Vector artwork is drawn once at scale 2 and kept; for example, 24 x 24 points gives 48 x 48
    // pixels.
    if (!m_rasterCache) {
        auto drawn = imageWithSize(m_size, 2, [this](CGContext& context) {
            drawInRect(context, { 0, 0, m_size.width, m_size.height });
        });
        if (!drawn)
            return nullptr;
        // A reference is taken because the temporary image, and its own reference, end with this
        // scope.
        m_rasterCache = cairo_surface_reference(drawn->m_surface);
    }
    return m_rasterCache;
}

std::vector<std::uint8_t> UIImage::pngData() const
{
    std::vector<std::uint8_t> out;
    if (cairo_surface_t* surface = rasterized())
        cairo_surface_write_to_png_stream(surface, writeBytes, &out);
    return out;
}

std::vector<std::uint8_t> UIImage::jpegData(CGFloat quality) const
{
    std::vector<std::uint8_t> out;
    cairo_surface_t* surface = rasterized();
    if (!surface)
        return out;
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    if (!pixbuf)
        return out;
    const unsigned char* in = cairo_image_surface_get_data(surface);
    int inStride = cairo_image_surface_get_stride(surface);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(in + y * inStride);
        for (int x = 0; x < width; ++x) {
            // JPEG has no alpha: composite over white.
            std::uint32_t p = row[x];
            // The pixels are premultiplied, so compositing over white is the channel plus (255 -
            // alpha), which never exceeds 255. For example, alpha 128 and red 64 give 64 + 127 =
            // 191.
            unsigned a = p >> 24;
            guchar* o = pixels + y * stride + x * 3;
            o[0] = static_cast<guchar>(((p >> 16) & 0xFF) + (255 - a));
            o[1] = static_cast<guchar>(((p >> 8) & 0xFF) + (255 - a));
            o[2] = static_cast<guchar>((p & 0xFF) + (255 - a));
        }
    }
    // Quality runs from 0 to 1; 0.85 becomes "85", and 0 is raised to 1.
    std::string q = std::to_string(std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100));
    gchar* buffer = nullptr;
    gsize size = 0;
    // The option list is key and value pairs ended by nullptr. A failed save leaves the result
    // empty.
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", q.c_str(), nullptr)) {
        out.assign(reinterpret_cast<std::uint8_t*>(buffer), reinterpret_cast<std::uint8_t*>(buffer) + size);
        g_free(buffer);
    }
    g_object_unref(pixbuf);
    return out;
}

UIColor UIImage::pixelAt(CGPoint point) const
{
    // Only bitmaps have pixels to read; vector images give clear.
    return m_surface ? SurfacePixels::colorAt(m_surface, point, m_scale) : UIColor::clearColor();
}

} // namespace sf

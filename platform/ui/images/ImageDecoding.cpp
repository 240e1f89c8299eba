/*
 * Turns encoded bitmap bytes into premultiplied ARGB32 cairo surfaces, checking the declared size
 * before any pixel is decoded. decodeBitmap names the format from the leading bytes. A full-size
 * PNG goes to cairo's own reader, and a JPEG goes to libjpeg, falling back when libjpeg declines
 * it. Everything else, including a PNG with a cover size, goes to a gdk-pixbuf loader whose
 * size-prepared signal passes through SizeGate. coveringSize gives the reduced size used both by
 * the loader and by scaledToCover after JPEG decoding.
 */
#include "ui/images/ImageDecoding.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gdk-pixbuf/gdk-pixbuf.h>

namespace sf {

namespace {

// The formats the app reads, told by their first bytes. Each one's loader reports the declared
// size before it decodes; formats whose loaders do not (XPM, TGA, PNM, ...) are never handed on.
const char* formatOf(std::string_view bytes)
{
    // Data shorter than a signature compares unequal, so short input just matches nothing.
    auto startsWith = [&](std::string_view magic) { return bytes.substr(0, magic.size()) == magic; };
    if (startsWith(std::string_view("\x89PNG\r\n\x1a\n", 8)))
        return "png";
    if (startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (startsWith("GIF87a") || startsWith("GIF89a"))
        return "gif";
    if (startsWith("BM"))
        return "bmp";
    if (startsWith(std::string_view("II*\0", 4)) || startsWith(std::string_view("MM\0*", 4)))
        return "tiff";
    if (startsWith(std::string_view("\0\0\1\0", 4)))
        return "ico";
    return nullptr;
}

// Cairo asks for exact lengths and the view is advanced as it is read. A truncated PNG therefore
// fails with a read error instead of reading past its end.
cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* rest = static_cast<std::string_view*>(closure);
    if (rest->size() < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, rest->data(), length);
    rest->remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

// A PNG at its full size through cairo's own reader, once the header's size has passed.
DecodedBitmap decodePng(std::string_view bytes, const ImageDecodeRequest& request)
{
    DecodedBitmap result;
    auto declared = declaredImageSize(bytes);
    // A header that cannot be read leaves the default Unreadable status.
    if (!declared)
        return result;
    if (!declaredSizeWithinLimits(*declared, request.limits)) {
        result.status = ImageDecodeStatus::TooLarge;
        return result;
    }
    // On failure cairo returns an error surface rather than null. The handle destroys it and the
    // status stays Unreadable.
    SurfaceHandle surface(cairo_image_surface_create_from_png_stream(readBytes, &bytes));
    if (cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS) {
        result.surface = std::move(surface);
        result.status = ImageDecodeStatus::Decoded;
    }
    return result;
}

// Copies a pixbuf into a premultiplied cairo image surface.
SurfaceHandle surfaceFromPixbuf(GdkPixbuf* pixbuf)
{
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    // Cairo requires a flush before its pixel memory is written directly, and mark_dirty
    // afterwards.
    cairo_surface_flush(surface.get());
    unsigned char* out = cairo_image_surface_get_data(surface.get());
    const int outStride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride);
        for (int x = 0; x < width; ++x) {
            const guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * channels;
            // Pixbufs hold unpremultiplied samples, while cairo needs each channel scaled by
            // alpha. For example, red 200 at alpha 128 becomes 200 * 128 / 255 = 100. A
            // three-channel pixbuf is opaque.
            const unsigned a = channels == 4 ? p[3] : 255;
            const unsigned r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            // Packed as a native 32-bit word, alpha in the high byte, which is cairo's ARGB32
            // layout on any byte order.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Stands between a loader's header and its pixels: the size it declares is checked here, and
// a refused picture is cut off (a size of 0 x 0 tells the loader to stop before allocating).
struct SizeGate {
    // Points at the caller's request, which outlives the loader inside decodeWithLoader.
    const ImageDecodeRequest* request;
    // Records whether the loader reported a size at all. decodeWithLoader accepts a pixbuf only
    // when it did, so no picture passes without the check.
    bool asked { false };
    bool refused { false };

    static void prepared(GdkPixbufLoader* loader, int width, int height, gpointer data)
    {
        auto* gate = static_cast<SizeGate*>(data);
        gate->asked = true;
        const CGSize declared { double(width), double(height) };
        if (!declaredSizeWithinLimits(declared, gate->request->limits)) {
            gate->refused = true;
            gdk_pixbuf_loader_set_size(loader, 0, 0);
        } else if (gate->request->coverPixels) {
            const CGSize size = coveringSize(declared, *gate->request->coverPixels);
            // With a cover size, the loader scales while it loads, so the full-size pixels are
            // never kept.
            gdk_pixbuf_loader_set_size(loader, static_cast<int>(size.width), static_cast<int>(size.height));
        }
    }
};

DecodedBitmap decodeWithLoader(const char* format, std::string_view bytes, const ImageDecodeRequest& request)
{
    DecodedBitmap result;
    // Null when no loader for this format is installed, which leaves the result Unreadable.
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, nullptr);
    if (!loader)
        return result;
    SizeGate gate { &request };
    // The gate lives on the stack. The signal can fire only during write or close, and both finish
    // before this function returns.
    g_signal_connect(loader, "size-prepared", G_CALLBACK(SizeGate::prepared), &gate);
    bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), nullptr);
    // close is called first, so it runs even after a failed write; both calls must succeed.
    ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
    // The pixbuf belongs to the loader, so it is copied into a surface before the loader is
    // released below.
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    // A refusal outranks every other outcome, so the loader's own error after the 0 x 0 size still
    // reads as TooLarge.
    if (gate.refused)
        result.status = ImageDecodeStatus::TooLarge;
    else if (ok && gate.asked && pixbuf && (result.surface = surfaceFromPixbuf(pixbuf)))
        result.status = ImageDecodeStatus::Decoded;
    g_object_unref(loader);
    return result;
}

// A bitmap decoded larger than asked (libjpeg reduces only by halves) drawn down to the cover size.
SurfaceHandle scaledToCover(SurfaceHandle surface, const std::optional<CGSize>& cover)
{
    const CGSize size { double(cairo_image_surface_get_width(surface.get())), double(cairo_image_surface_get_height(surface.get())) };
    // Returned untouched when there is no cover size or the surface already matches it.
    if (!cover || coveringSize(size, *cover) == size)
        return surface;
    const CGSize target = coveringSize(size, *cover);
    // For example, a 500 x 375 decode with a 200 x 200 cover gets a factor of 0.533 and a target
    // of 267 x 200.
    SurfaceHandle scaled(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(target.width), static_cast<int>(target.height)));
    // If the smaller surface cannot be made, the larger decode is returned and is still usable.
    if (cairo_surface_status(scaled.get()) != CAIRO_STATUS_SUCCESS)
        return surface;
    cairo_t* cr = cairo_create(scaled.get());
    // Each axis gets its own factor, because ceil may round the two sides differently.
    cairo_scale(cr, target.width / size.width, target.height / size.height);
    cairo_set_source_surface(cr, surface.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding keeps the edge pixels from blending with transparency outside the source.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scaled.get());
    return scaled;
}

} // namespace

// The deleter behind SurfaceHandle; unique_ptr never calls it with null.
void SurfaceRelease::operator()(cairo_surface_t* surface) const
{
    cairo_surface_destroy(surface);
}

CGSize coveringSize(CGSize size, CGSize cover)
{
    // The larger of the two ratios makes both sides reach the cover. A factor of 1 or more, or
    // NaN, leaves the size as it is, so nothing is enlarged. For example, 1000 x 500 with a 100 x
    // 100 cover gives ratios 0.1 and 0.2, so the result is 200 x 100.
    const double factor = std::max(cover.width / size.width, cover.height / size.height);
    if (!(factor < 1))
        return size;
    return { std::max(1.0, std::ceil(size.width * factor)), std::max(1.0, std::ceil(size.height * factor)) };
}

DecodedBitmap decodeBitmap(std::string_view bytes, const ImageDecodeRequest& request)
{
    // Data of no known format comes back Unreadable with no surface.
    const char* format = formatOf(bytes);
    if (!format)
        return {};
    const std::string_view name(format);
    // A PNG with a cover size goes to the loader instead, which can scale while loading.
    if (name == "png" && !request.coverPixels)
        return decodePng(bytes, request);
    if (name == "jpeg") {
        // decodeJpeg returns nothing for CMYK or YCCK, and that JPEG then continues to the loader
        // below.
        if (auto decoded = detail::decodeJpeg(bytes, request)) {
            if (decoded->surface)
                decoded->surface = scaledToCover(std::move(decoded->surface), request.coverPixels);
            return std::move(*decoded);
        }
    }
    return decodeWithLoader(format, bytes, request);
}

} // namespace sf

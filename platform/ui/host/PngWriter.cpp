/*
 * Encodes a cairo ARGB32 or RGB24 image surface as an 8-bit PNG file through libpng. write checks
 * the surface, picks RGB or RGBA by scanning for any non-opaque pixel, and hands a row buffer to
 * encode, which converts and writes one row at a time. libpng errors leave encode by longjmp
 * through failed, which records the message in the caller's error string. Any failure deletes the
 * partial file.
 */
#include "ui/host/PngWriter.h"

#include <cairo.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace sf {

namespace {

// zlib's fastest level, and run-length matching only: a screen of flat colours compresses
// well that way at a fraction of the default level's time.
constexpr int kCompressionLevel = 1;

struct Image {
    const unsigned char* data;
    int width;
    int height;
    int stride;
    bool alpha;
};

const std::uint32_t* rowOf(const Image& image, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.data + static_cast<std::ptrdiff_t>(y) * image.stride);
}

bool isOpaque(const Image& image)
{
    // No early exit: a plain AND over each row vectorizes, and most screenshots are opaque.
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* pixels = rowOf(image, y);
        std::uint32_t all = 0xffffffffu;
        // A pixel with alpha below 0xff clears a bit of the top byte of all, so one such pixel
        // makes the row non-opaque.
        for (int x = 0; x < image.width; ++x)
            all &= pixels[x];
        if ((all >> 24) != 0xff)
            return false;
    }
    return true;
}

// Cairo keeps premultiplied ARGB in native-endian words; PNG wants straight RGB(A) bytes.
void convertRow(const Image& image, int y, unsigned char* out)
{
    const std::uint32_t* pixels = rowOf(image, y);
    if (!image.alpha) {
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t p = pixels[x];
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
            out += 3;
        }
        return;
    }
    for (int x = 0; x < image.width; ++x) {
        std::uint32_t p = pixels[x];
        unsigned a = p >> 24;
        unsigned r = (p >> 16) & 0xff;
        unsigned g = (p >> 8) & 0xff;
        unsigned b = p & 0xff;
        // Rounded un-premultiply: red 64 at alpha 128 becomes (64*255 + 64) / 128 = 128; alpha 0
        // and 255 keep the stored bytes.
        if (a != 0 && a != 0xff) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        out[0] = static_cast<unsigned char>(r);
        out[1] = static_cast<unsigned char>(g);
        out[2] = static_cast<unsigned char>(b);
        out[3] = static_cast<unsigned char>(a);
        out += 4;
    }
}

[[noreturn]] void failed(png_structp png, png_const_charp message)
{
    // The error pointer is the string passed to png_create_write_struct in write.
    if (auto* error = static_cast<std::string*>(png_get_error_ptr(png)))
        *error = message ? message : "PNG encoding failed";
    png_longjmp(png, 1);
}

// Ignoring warnings keeps libpng's default handler from printing them.
void warned(png_structp, png_const_charp) { }

// Only trivially destructible locals live here: libpng leaves through longjmp on failure.
bool encode(png_structp png, png_infop info, std::FILE* file, const Image& image, unsigned char* row)
{
    // setjmp returns non-zero when failed jumps back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_set_compression_level(png, kCompressionLevel);
    png_set_compression_strategy(png, Z_RLE);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
        image.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        convertRow(image, y, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool PngWriter::write(cairo_surface_t* surface, const std::string& path, std::string& error)
{
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        error = "not an image surface";
        return false;
    }
    cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
        error = "unsupported pixel format";
        return false;
    }
    cairo_surface_flush(surface);
    Image image { cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), false };
    if (!image.data || image.width <= 0 || image.height <= 0) {
        error = "empty image";
        return false;
    }
    // RGB24 has no alpha to keep; ARGB32 drops it when every pixel is opaque.
    image.alpha = format == CAIRO_FORMAT_ARGB32 && !isOpaque(image);

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    // Allocated here so encode holds no object with a destructor across setjmp.
    std::vector<unsigned char> row(static_cast<std::size_t>(image.width) * (image.alpha ? 4 : 3));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, failed, warned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Short-circuit: encode runs only when both libpng structures were created.
    bool ok = png && info && encode(png, info, file, image, row.data());
    if (png)
        png_destroy_write_struct(&png, info ? &info : nullptr);
    // A close error is reported only if nothing failed earlier, so the first error is the one
    // kept.
    if (std::fclose(file) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        if (error.empty())
            error = "PNG encoding failed";
        // Removes the partial or empty file so a failed write leaves nothing at path.
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace sf

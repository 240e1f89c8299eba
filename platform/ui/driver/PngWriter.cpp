/*
 * Encodes a Cairo image surface as a PNG file written to disk. write checks the surface type and
 * format, flushes it and decides whether an alpha channel is needed. encode converts each row from
 * premultiplied native words to straight bytes behind a filter byte, compresses the whole buffer
 * as one zlib stream, and frames it with the signature and the IHDR, IDAT and IEND chunks. The
 * finished bytes are written in a single call; a failed write or close removes the file.
 */
#include "ui/driver/PngWriter.h"

#include <cairo.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <vector>

namespace sf {

namespace {

// libdeflate's fastest level: a screen of flat colours still compresses well.
constexpr int kCompressionLevel = 1;

// A view onto the surface's pixels; stride is in bytes and may exceed width * 4, and alpha picks
// RGBA over RGB output.
struct Image {
    const unsigned char* data;
    int width;
    int height;
    int stride;
    bool alpha;
};

const std::uint32_t* rowOf(const Image& image, int y)
{
    // Widens y before multiplying so a tall image with a large stride does not overflow int.
    return reinterpret_cast<const std::uint32_t*>(image.data + static_cast<std::ptrdiff_t>(y) * image.stride);
}

bool isOpaque(const Image& image)
{
    // No early exit: a plain AND over each row vectorizes, and most screenshots are opaque.
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* pixels = rowOf(image, y);
        // ANDing every pixel keeps bits 24 to 31 at 0xff only if each alpha byte is 0xff; one
        // pixel with alpha 0xfe lowers the result.
        std::uint32_t all = 0xffffffffu;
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
            // Without alpha the top byte of each word is dropped and red, green and blue are taken
            // from bits 16, 8 and 0.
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
        if (a != 0 && a != 0xff) {
            // Undoes premultiplication with rounding: a = 128 and a stored red of 64 give (64 *
            // 255 + 64) / 128 = 128. Alpha 0 and 0xff skip this, which also avoids dividing by
            // zero.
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

void putBigEndian(std::vector<unsigned char>& out, std::uint32_t value)
{
    // PNG stores multibyte numbers most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void putChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data, std::size_t size)
{
    // The length counts only the data, not the type or the CRC.
    putBigEndian(out, static_cast<std::uint32_t>(size));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    // The CRC covers the type and the data, hence the start recorded before the type was appended
    // and the size + 4.
    putBigEndian(out, libdeflate_crc32(0, out.data() + start, size + 4));
}

// The whole file in memory: rows without filters, compressed in one go by libdeflate's
// fastest level, which beats zlib's fastest in both time and size.
bool encode(const Image& image, std::vector<unsigned char>& file)
{
    const std::size_t rowBytes = std::size_t(image.width) * (image.alpha ? 4 : 3);
    // Each row carries one extra leading filter byte: a 100-pixel RGB row takes 1 + 300 = 301
    // bytes.
    const std::size_t rawSize = (rowBytes + 1) * std::size_t(image.height);
    // Neither buffer is cleared first: every raw byte is written, and of the compressed bound
    // only the pages the output reaches are ever touched.
    auto raw = std::make_unique_for_overwrite<unsigned char[]>(rawSize);
    for (int y = 0; y < image.height; ++y) {
        unsigned char* row = raw.get() + (rowBytes + 1) * std::size_t(y);
        row[0] = 0; // no filter
        convertRow(image, y, row + 1);
    }
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kCompressionLevel);
    if (!compressor)
        return false;
    // The zlib variant is used because IDAT holds a zlib stream, not raw deflate; the buffer is
    // sized to the bound for this input.
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor, rawSize);
    auto compressed = std::make_unique_for_overwrite<unsigned char[]>(bound);
    std::size_t size = libdeflate_zlib_compress(compressor, raw.get(), rawSize, compressed.get(), bound);
    libdeflate_free_compressor(compressor);
    // A result of 0 means compression produced nothing usable, so no file is built.
    if (size == 0)
        return false;

    static const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    file.assign(signature, signature + sizeof signature);
    std::vector<unsigned char> header;
    putBigEndian(header, static_cast<std::uint32_t>(image.width));
    putBigEndian(header, static_cast<std::uint32_t>(image.height));
    // 8 bits a channel, RGB or RGBA, deflate, no filters chosen per row, not interlaced.
    header.insert(header.end(), { 8, static_cast<unsigned char>(image.alpha ? 6 : 2), 0, 0, 0 });
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", compressed.get(), size);
    // IEND has no data; the empty range passes nothing to insert and to the CRC.
    putChunk(file, "IEND", nullptr, 0);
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
    // Flushing makes pending drawing reach the pixel memory before it is read.
    cairo_surface_flush(surface);
    Image image { cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
        cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface), false };
    if (!image.data || image.width <= 0 || image.height <= 0) {
        error = "empty image";
        return false;
    }
    // RGB24 is always written as RGB; ARGB32 keeps its alpha channel only when some pixel is not
    // fully opaque.
    image.alpha = format == CAIRO_FORMAT_ARGB32 && !isOpaque(image);

    std::vector<unsigned char> bytes;
    if (!encode(image, bytes)) {
        error = "PNG encoding failed";
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !ok) {
        error = std::strerror(errno);
        ok = false;
        // The file is removed after a failed write or close, so no truncated PNG is left at the
        // path.
        std::remove(path.c_str());
    }
    return ok;
}

} // namespace sf

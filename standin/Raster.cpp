/*
 * Stores a picture as straight (not premultiplied) RGBA bytes, row after row, four per pixel at
 * index (y × width + x) × 4. fill() and fillRect() both paint through blend(), which composites a
 * colour over a pixel scaled by how much of the pixel is covered. png() hands the rows to libpng,
 * which writes into a string.
 */
#include "standin/Raster.h"

#include <algorithm>
#include <cstdlib>

#include <png.h>

namespace standin {

namespace {

// Edge pixels are sampled on a 4 × 4 grid, giving 16 levels of coverage.
constexpr int kSamples = 4;

// libpng's write callback; the io pointer is the std::string that png() returns.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Output goes straight into a string, so there is nothing to flush.
void noFlush(png_structp) { }

} // namespace

Raster::Raster(int width, int height, Colour background)
    : m_width(width)
    , m_height(height)
    , m_pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
{
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        m_pixels[i] = background.r;
        m_pixels[i + 1] = background.g;
        m_pixels[i + 2] = background.b;
        m_pixels[i + 3] = background.a;
    }
}

Raster::Colour Raster::pixel(int x, int y) const
{
    // x and y must lie inside the picture; they index the buffer directly.
    const auto* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    return { p[0], p[1], p[2], p[3] };
}

void Raster::fill(const Shape& shape, Colour colour)
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            // A pixel whose corners and centre agree lies wholly inside or outside: the
            // shapes drawn have no detail finer than a pixel.
            bool centre = shape(x + 0.5, y + 0.5);
            // The fast path: a pixel whose four corners and centre all agree is painted fully or
            // skipped, at five shape calls instead of sixteen.
            if (shape(x, y) == centre && shape(x + 1, y) == centre && shape(x, y + 1) == centre
                && shape(x + 1, y + 1) == centre) {
                if (centre)
                    blend(x, y, colour, 1);
                continue;
            }
            // Counts the samples inside the shape; for example, 6 of 16 inside blends the colour
            // at 0.375 coverage.
            int inside = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx)
                    inside += shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
            }
            if (inside > 0)
                blend(x, y, colour, static_cast<double>(inside) / (kSamples * kSamples));
        }
    }
}

void Raster::fillRect(int x, int y, int width, int height, Colour colour)
{
    // Clips to the picture; for example, x = -2 with width 5 paints columns 0 to 2.
    for (int row = std::max(y, 0); row < std::min(y + height, m_height); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, m_width); ++column)
            blend(column, row, colour, 1);
    }
}

void Raster::blend(int x, int y, Colour colour, double coverage)
{
    auto* p = &m_pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4];
    // Source-over compositing in straight alpha. For example, opaque red at coverage 0.5 over
    // opaque white gives alpha 0.5, below 0.5 and out 1. Green then mixes to (0 × 0.5 + 255 × 0.5)
    // / 1 + 0.5, which rounds to 128.
    double alpha = coverage * colour.a / 255.0;
    double below = p[3] / 255.0 * (1 - alpha);
    double out = alpha + below;
    // Only when both the colour and the pixel are fully transparent; returning leaves the pixel as
    // it is and avoids dividing by zero.
    if (out <= 0)
        return;
    auto mix = [&](std::uint8_t over, std::uint8_t under) {
        return static_cast<std::uint8_t>(std::clamp((over * alpha + under * below) / out + 0.5, 0.0, 255.0));
    };
    p[0] = mix(colour.r, p[0]);
    p[1] = mix(colour.g, p[1]);
    p[2] = mix(colour.b, p[2]);
    p[3] = static_cast<std::uint8_t>(std::clamp(out * 255 + 0.5, 0.0, 255.0));
}

Raster::Colour Raster::parse(const std::string& hex)
{
    if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return { 0x43, 0xd8, 0xde, 255 };
    // Six hex digits fit in a long; each shift then brings one byte down, so "ff8000" gives 255,
    // 128, 0.
    long value = std::strtol(hex.c_str(), nullptr, 16);
    return { static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
        static_cast<std::uint8_t>(value), 255 };
}

std::string Raster::png() const
{
    std::string bytes;
    // With no error function given, libpng falls back to longjmp to png_jmpbuf, which the setjmp
    // below catches.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return {};
    }
    // libpng takes one pointer per row; these point straight into m_pixels, so nothing is copied.
    std::vector<png_const_bytep> rows(static_cast<std::size_t>(m_height));
    for (int y = 0; y < m_height; ++y)
        rows[static_cast<std::size_t>(y)] = &m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) * 4];
    // libpng reports a failure by jumping back here; nothing above owns memory it would skip.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, appendBytes, noFlush);
    // Level 1 trades size for speed, because tiles are encoded on every request.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(m_width), static_cast<png_uint_32>(m_height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // png_write_image's signature takes non-const rows, so the const pointers are cast for the
    // call.
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace standin

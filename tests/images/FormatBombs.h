#pragma once

#include <cstdint>
#include <string>

#include <gdk-pixbuf/gdk-pixbuf.h>

// Tiny files in every format the image library reads, each declaring a huge picture in its
// header (20000 x 20000 by default: 1.5 GB once decoded), and ordinary pictures to set beside them.
namespace format_bombs {

inline void littleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string bitmapInfoHeader(std::uint32_t width, std::uint32_t height, int bitsPerPixel)
{
    std::string header;
    littleEndian(header, 40, 4);
    littleEndian(header, width, 4);
    littleEndian(header, height, 4);
    littleEndian(header, 1, 2); // planes
    littleEndian(header, static_cast<std::uint32_t>(bitsPerPixel), 2);
    header.append(24, '\0'); // no compression, sizes and palette left to the reader
    return header;
}

inline std::string bmp(std::uint32_t width = 20000, std::uint32_t height = 20000)
{
    std::string file = "BM";
    littleEndian(file, 1024, 4);
    littleEndian(file, 0, 4);
    littleEndian(file, 54, 4); // pixels follow the two headers
    file += bitmapInfoHeader(width, height, 24);
    file.resize(1024, '\0');
    return file;
}

// One icon entry whose bitmap header declares the size (an entry itself says at most 256).
inline std::string ico(std::uint32_t width = 20000, std::uint32_t height = 20000)
{
    std::string file;
    littleEndian(file, 0, 2);
    littleEndian(file, 1, 2); // an icon
    littleEndian(file, 1, 2); // one entry
    file.append(4, '\0'); // 256 x 256, no palette
    littleEndian(file, 1, 2);
    littleEndian(file, 32, 2);
    littleEndian(file, 1000, 4);
    littleEndian(file, 22, 4);
    file += bitmapInfoHeader(width, height * 2, 32); // colour and mask rows
    file.resize(1024, '\0');
    return file;
}

// A little-endian TIFF of one uncompressed grey strip.
inline std::string tiff(std::uint32_t width = 20000, std::uint32_t height = 20000)
{
    std::string file("II*\0", 4);
    littleEndian(file, 8, 4);
    const struct {
        std::uint32_t tag, type, value;
    } entries[] = {
        { 256, 4, width },
        { 257, 4, height },
        { 258, 3, 8 },
        { 259, 3, 1 },
        { 262, 3, 1 },
        { 273, 4, 200 },
        { 277, 3, 1 },
        { 278, 4, height },
        { 279, 4, width * height },
    };
    littleEndian(file, sizeof entries / sizeof entries[0], 2);
    for (const auto& entry : entries) {
        littleEndian(file, entry.tag, 2);
        littleEndian(file, entry.type, 2);
        littleEndian(file, 1, 4);
        littleEndian(file, entry.value, 4);
    }
    littleEndian(file, 0, 4);
    file.resize(1024, '\0');
    return file;
}

// Formats the app does not read: no magic of their own (TGA) or a text header (XPM).
inline std::string tga(std::uint32_t width = 60000, std::uint32_t height = 60000)
{
    std::string file(18, '\0');
    file[2] = 2; // true colour
    file[12] = static_cast<char>(width & 0xFF);
    file[13] = static_cast<char>(width >> 8);
    file[14] = static_cast<char>(height & 0xFF);
    file[15] = static_cast<char>(height >> 8);
    file[16] = 24;
    file.resize(1024, '\0');
    return file;
}

inline std::string xpm()
{
    return "/* XPM */\nstatic char * bomb[] = {\n\"20000 20000 1 1\",\n\"a c #000000\",\n";
}

// An ordinary picture of a soft gradient, saved by the image library in a format it writes
// ("png", "jpeg", "bmp", "tiff", "ico").
inline std::string picture(const char* format, int width, int height)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 3;
            p[0] = static_cast<guchar>(40 + 160 * x / width);
            p[1] = static_cast<guchar>(120 + 100 * y / height);
            p[2] = 200;
        }
    gchar* buffer = nullptr;
    gsize size = 0;
    std::string out;
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, format, nullptr, nullptr)) {
        out.assign(buffer, size);
        g_free(buffer);
    }
    g_object_unref(pixbuf);
    return out;
}

} // namespace format_bombs

/*
 * Caches rendered SVG artwork on disk under the data directory, keyed by a hash of the SVG bytes
 * and the renderer settings. Each key can have a text file with the artwork's size and raw ARGB32
 * pixel files for any width and height, each with a 12-byte header that is checked on load. Reads
 * return nothing when a file cannot be read or does not match; writes go through store and fail
 * silently.
 */
#include "ui/images/ArtworkCache.h"

#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include "foundation/DataDirectory.h"

namespace sf {

namespace {

constexpr char kMagic[4] = { 'S', 'F', 'A', '1' };
// Four magic bytes, then width and height as little-endian 32-bit words.
constexpr std::size_t kHeaderBytes = 12;

std::string fileFor(const std::string& key, const std::string& suffix)
{
    return ArtworkCache::directory() + "/" + key + suffix;
}

std::string pixelsFile(const std::string& key, int width, int height)
{
    // Example: key abc at 120 by 80 pixels is abc-120x80.argb in the cache directory.
    return fileFor(key, "-" + std::to_string(width) + "x" + std::to_string(height) + ".argb");
}

void putWord(std::string& out, std::uint32_t value)
{
    // Least significant byte first: 120 becomes 78 00 00 00 in hex.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::uint32_t wordAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Reads byte 3 first, so the result undoes putWord's little-endian order.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + std::size_t(i)]);
    return value;
}

// Written beside the file and renamed over it, so a reader never sees half a file. Nothing is
// reported: the cache only saves work.
void store(const std::string& path, const std::string& bytes)
{
    if (!makeOwnerOnlyDirectory(ArtworkCache::directory()))
        return;
    std::string temporary = temporaryPattern(path);
    int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return;
    std::size_t written = 0;
    // Loops over short writes; an error or a zero-byte write stops it, and the size check below
    // then rejects the file.
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += std::size_t(n);
    }
    const bool ok = ::close(fd) == 0 && written == bytes.size();
    // rename replaces any existing file in one step on POSIX; on failure the temporary file is
    // removed.
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0)
        std::remove(temporary.c_str());
}

} // namespace

std::string ArtworkCache::keyFor(std::string_view svgBytes)
{
    // FNV-1a over the bytes and what else decides the pixels: the renderer and its settings.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::string_view bytes) {
        for (unsigned char c : bytes) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    mix(svgBytes);
    // Mixing in the librsvg version gives new keys when the renderer changes, so old files stop
    // matching.
    mix(LIBRSVG_VERSION " 72dpi argb32");
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

std::string ArtworkCache::directory()
{
    return dataDirectory() + "/Library/Caches/Artwork";
}

std::optional<CGSize> ArtworkCache::size(const std::string& key)
{
    auto text = readWholeFile(fileFor(key, ".size"));
    double width = 0, height = 0;
    // !(width > 0) also rejects NaN; text after the two numbers is ignored.
    if (!text || std::sscanf(text->c_str(), "%lf %lf", &width, &height) != 2 || !(width > 0) || !(height > 0))
        return std::nullopt;
    return CGSize { width, height };
}

void ArtworkCache::storeSize(const std::string& key, CGSize size)
{
    char text[64];
    // %.17g writes each double so that it reads back exactly.
    std::snprintf(text, sizeof text, "%.17g %.17g\n", size.width, size.height);
    store(fileFor(key, ".size"), text);
}

SurfaceHandle ArtworkCache::pixels(const std::string& key, int width, int height)
{
    auto bytes = readWholeFile(pixelsFile(key, width, height));
    const std::size_t rowBytes = std::size_t(width) * 4;
    // Example: 10 by 2 pixels must be exactly 12 + 80 = 92 bytes, with a header matching the
    // requested size.
    if (!bytes || bytes->size() != kHeaderBytes + rowBytes * std::size_t(height)
        || std::memcmp(bytes->data(), kMagic, sizeof kMagic) != 0 || wordAt(*bytes, 4) != std::uint32_t(width)
        || wordAt(*bytes, 8) != std::uint32_t(height))
        return nullptr;
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // Copied row by row because the cairo stride can be wider than width*4.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + std::ptrdiff_t(y) * stride, bytes->data() + kHeaderBytes + rowBytes * std::size_t(y), rowBytes);
    // Tells cairo its data was written directly.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

void ArtworkCache::storePixels(const std::string& key, _cairo_surface* surface)
{
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return;
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::string bytes(kMagic, sizeof kMagic);
    putWord(bytes, std::uint32_t(width));
    putWord(bytes, std::uint32_t(height));
    bytes.reserve(kHeaderBytes + rowBytes * std::size_t(height));
    // Rows are stored without stride padding, which is the layout pixels reads.
    for (int y = 0; y < height; ++y)
        bytes.append(reinterpret_cast<const char*>(data + std::ptrdiff_t(y) * stride), rowBytes);
    store(pixelsFile(key, width, height), bytes);
}

} // namespace sf

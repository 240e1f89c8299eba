/*
 * Reads the pixel size that PNG, GIF and JPEG headers declare, and checks declared sizes against
 * the limits, counting each refusal in a process-wide atomic counter. declaredImageSize tells the
 * format by its leading bytes; for JPEG it walks the segment markers up to the first frame header.
 * imageBytesWithinLimits applies the byte limit, then the header read, then the size check. Data
 * whose size cannot be read passes here and is left to the decoders, which check again.
 */
#include "ui/images/ImageBounds.h"

#include <atomic>
#include <cstdint>

namespace sf {

namespace {

std::atomic<std::size_t> refusals { 0 };

unsigned byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at)
{
    return byteAt(bytes, at) << 8 | byteAt(bytes, at + 1);
}

std::optional<CGSize> jpegSize(std::string_view bytes)
{
    // Starts past the two-byte start-of-image marker. The loop bound keeps every read up to at + 8
    // inside the data, which a frame header's height and width need.
    std::size_t at = 2;
    while (at + 9 < bytes.size()) {
        if (byteAt(bytes, at) != 0xFF)
            return std::nullopt;
        const unsigned marker = byteAt(bytes, at + 1);
        // Runs of 0xFF fill bytes before a marker are skipped one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const unsigned length = bigEndian16(bytes, at + 2);
        // In JPEG, C4, C8 and CC are not frame headers. Every other marker from C0 to CF is one,
        // with height at offset 5 and width at offset 7.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame)
            return CGSize { double(bigEndian16(bytes, at + 7)), double(bigEndian16(bytes, at + 5)) };
        // A segment length counts its own two bytes, so a length below 2 cannot be valid and the
        // data is treated as unreadable.
        if (length < 2)
            return std::nullopt;
        // Skips the two marker bytes plus the segment, whose length does not include the marker.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<CGSize> declaredImageSize(std::string_view bytes)
{
    // Width and height are big-endian words at bytes 16 and 20, inside the header chunk that
    // follows the 8-byte signature; 24 bytes cover both.
    if (bytes.size() >= 24 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) {
        auto word = [&](std::size_t at) {
            return double(std::uint32_t(byteAt(bytes, at)) << 24 | std::uint32_t(byteAt(bytes, at + 1)) << 16
                | std::uint32_t(byteAt(bytes, at + 2)) << 8 | std::uint32_t(byteAt(bytes, at + 3)));
        };
        return CGSize { word(16), word(20) };
    }
    // GIF keeps its screen width and height as little-endian 16-bit values at bytes 6 and 8.
    if (bytes.size() >= 10 && (bytes.substr(0, 6) == "GIF87a" || bytes.substr(0, 6) == "GIF89a"))
        return CGSize { double(byteAt(bytes, 6) | byteAt(bytes, 7) << 8), double(byteAt(bytes, 8) | byteAt(bytes, 9) << 8) };
    if (bytes.size() >= 4 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8)
        return jpegSize(bytes);
    return std::nullopt;
}

bool declaredSizeWithinLimits(CGSize declared, const ImageLimits& limits)
{
    // Zero, negative and NaN sides all fail. For example, 5000 x 4000 is 20,000,000 pixels, which
    // is above 16,777,216, so it is refused and counted.
    const bool within = declared.width > 0 && declared.height > 0 && declared.width <= limits.maxSide
        && declared.height <= limits.maxSide && declared.width * declared.height <= limits.maxPixels;
    if (!within)
        ++refusals;
    return within;
}

std::size_t refusedImageCount()
{
    return refusals.load();
}

bool imageBytesWithinLimits(std::string_view bytes, const ImageLimits& limits)
{
    // Too many bytes is refused without adding to the refusal count.
    if (bytes.size() > kMaxImageBytes)
        return false;
    auto size = declaredImageSize(bytes);
    return !size || declaredSizeWithinLimits(*size, limits);
}

} // namespace sf

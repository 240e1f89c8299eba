#pragma once

#include <string>

struct _cairo_surface;

namespace sf {

// Writes a Cairo image surface as a PNG file for screenshots: speed over size (a screenshot
// is a test artefact, not an archive), so libdeflate's fastest level and no row filter. An
// opaque image is written without its alpha channel.
class PngWriter {
public:
    // False with a reason when the surface is not an ARGB32 or RGB24 image or the file fails.
    static bool write(_cairo_surface* surface, const std::string& path, std::string& error);
};

} // namespace sf

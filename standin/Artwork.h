#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

class ImageLibrary;

// The service's own pictures, drawn by Raster: item icons (a white glyph on a coloured disc,
// and the bare glyph in colour as "nb_icon"), guide cards and avatars. All PNG.
class Artwork {
public:
    enum class Style { Disc,
        Bare,
        Card,
        Avatar };

    // colour: six hex digits; glyph: ring, triangle, square, star, diamond, bars, wave, scale, person.
    static std::string draw(Style style, const std::string& colour, const std::string& glyph);
    // Draws every picture the catalogue and the avatars name into the library.
    static void paintAll(ImageLibrary& library, const nlohmann::json& items);
};

} // namespace standin

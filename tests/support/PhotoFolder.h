/*
 * Writes a one-colour PNG photo into the picker's folder, creating the Photos directory first if
 * needed.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"

// A one-colour PNG photo in the picker's folder (<data dir>/Photos).
inline void writePhoto(const std::string& dataDir, const std::string& name, sf::CGFloat width, sf::CGFloat height)
{
    std::filesystem::create_directories(dataDir + "/Photos");
    // Drawn at scale 1, so the PNG's pixel size equals width by height. Filling the whole rect
    // leaves no pixel of another colour.
    auto photo = sf::UIImage::imageWithSize({ width, height }, 1, [&](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::colorWithRed(0.2, 0.6, 0.9));
        context.fillRect({ 0, 0, width, height });
    });
    auto bytes = photo->pngData();
    // An existing photo of the same name is overwritten.
    std::ofstream(dataDir + "/Photos/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

/*
 * Finds the file behind an artwork name below the assets folder. That folder is $SCHOOLFIT_ASSETS
 * when it is set and not empty, and the folder the build names otherwise.
 */
#include "ui/images/AssetCatalog.h"

#include <cstdlib>
#include <filesystem>

#ifndef SCHOOLFIT_ASSET_DIR
#error "the build names the artwork folder"
#endif

namespace sf {

std::string AssetCatalog::directory()
{
    if (const char* overridden = std::getenv("SCHOOLFIT_ASSETS"); overridden && *overridden)
        return overridden;
    return SCHOOLFIT_ASSET_DIR;
}

std::string AssetCatalog::pathForImage(const std::string& name)
{
    // An empty name finds nothing, and so does a name holding ".." anywhere, even "a..b".
    if (name.empty() || name.find("..") != std::string::npos)
        return {};
    std::filesystem::path base = std::filesystem::path(directory()) / name;
    std::error_code error;
    for (const char* suffix : { ".svg", "@2x.png", ".png", "@3x.png", ".jpg", "" }) {
        std::filesystem::path candidate = base;
        candidate += suffix;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
    }
    // A bitmap name ("x.png") may be drawn as vector artwork ("x.svg").
    std::filesystem::path stem = base;
    if (stem.has_extension() && stem.extension() != ".svg") {
        stem.replace_extension(".svg");
        if (std::filesystem::is_regular_file(stem, error))
            return stem.string();
    }
    return {};
}

} // namespace sf

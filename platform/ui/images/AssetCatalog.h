#pragma once

#include <string>

namespace sf {

// Where the app's artwork lives: $SCHOOLFIT_ASSETS when set, else the source tree's assets folder.
class AssetCatalog {
public:
    static std::string directory();
    // The file for an image name ("<name>.svg", "<name>@2x.png", "<name>.png" or the name
    // itself when it carries an extension), or an empty text when there is none.
    static std::string pathForImage(const std::string& name);
};

} // namespace sf

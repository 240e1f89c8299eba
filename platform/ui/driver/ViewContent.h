#pragma once

#include <optional>
#include <string>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

namespace sf {

class UIView;

// What a view shows in words and pictures, read through the toolkit's classes; the finder
// matches against it and the dump prints it. Members a class does not have stay empty.
struct ViewContent {
    std::optional<std::string> text;
    std::optional<std::string> title;
    std::optional<std::string> placeholder;
    std::optional<UIColor> textColor;
    std::optional<CGFloat> fontSize;
    std::optional<std::string> imageName;
    std::optional<std::string> backgroundImageName;

    static ViewContent of(const UIView& view);
};

} // namespace sf

#pragma once

#include <string>

#include "ui/graphics/Geometry.h"

namespace sf {

// The platform's text form of a point, "{x, y}", and back. A text that is not of that form
// reads as the zero point.
std::string NSStringFromCGPoint(CGPoint point);
CGPoint CGPointFromString(const std::string& text);

} // namespace sf

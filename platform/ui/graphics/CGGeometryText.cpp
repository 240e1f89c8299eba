/*
 * Writes a point as "{x, y}" with the shortest decimals that read back the same, and parses that
 * form back.
 */
#include "ui/graphics/CGGeometryText.h"

#include <cmath>
#include <cstdio>

#include "foundation/Value.h"

namespace sf {

std::string NSStringFromCGPoint(CGPoint point)
{
    return "{" + shortestDecimal(point.x) + ", " + shortestDecimal(point.y) + "}";
}

CGPoint CGPointFromString(const std::string& text)
{
    double x = 0;
    double y = 0;
    // Spaces around the braces and comma may vary; a partial match or a non-finite coordinate
    // gives the zero point.
    if (std::sscanf(text.c_str(), " { %lf , %lf }", &x, &y) != 2 || !std::isfinite(x) || !std::isfinite(y))
        return {};
    return { x, y };
}

} // namespace sf

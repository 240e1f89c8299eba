#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "support/ManualClock.h"
#include "ui/graphics/UIColor.h"
#include "ui/view/UIRenderer.h"

// Probes for renders of the dial and the wave: points along screen angles from a centre,
// colours with a tolerance for antialiasing, and the ink a text leaves.
namespace dial_probe {

inline sf::CGPoint onRay(sf::CGPoint centre, double radius, double degrees)
{
    double a = degrees * M_PI / 180;
    return { centre.x + radius * std::cos(a), centre.y + radius * std::sin(a) };
}

inline sf::UIColor hex(unsigned rgb)
{
    return { ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1 };
}

inline testing::AssertionResult isNear(const sf::UIColor& actual, const sf::UIColor& expected, double tolerance = 0.03)
{
    bool near = std::fabs(actual.red() - expected.red()) <= tolerance
        && std::fabs(actual.green() - expected.green()) <= tolerance
        && std::fabs(actual.blue() - expected.blue()) <= tolerance
        && std::fabs(actual.alpha() - expected.alpha()) <= tolerance;
    if (near)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual.description() << " is not near " << expected.description();
}

// The bounding box of grey text pixels within a square around a point (an empty box when none).
inline sf::CGRect inkAround(const sf::UIRenderer& renderer, sf::CGPoint centre, double halfSide)
{
    const double step = 1 / renderer.scale();
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (double y = centre.y - halfSide; y <= centre.y + halfSide; y += step) {
        for (double x = centre.x - halfSide; x <= centre.x + halfSide; x += step) {
            sf::UIColor c = renderer.colorAt({ x, y });
            bool grey = c.alpha() > 0.25 && std::fabs(c.red() - c.green()) < 0.08 && std::fabs(c.green() - c.blue()) < 0.08
                && c.red() < 0.85;
            if (!grey)
                continue;
            minX = std::fmin(minX, x);
            minY = std::fmin(minY, y);
            maxX = std::fmax(maxX, x + step);
            maxY = std::fmax(maxY, y + step);
        }
    }
    if (maxX < minX)
        return {};
    return { minX, minY, maxX - minX, maxY - minY };
}

// A type-1 dial of the result-entry size on a 375-point screen, drawn alone at scale 2: 345 points
// square, centre (172.5, 172.5).
template <typename Dial>
class DialFixture : public ManualClockTest {
protected:
    static constexpr double side = 345;
    static constexpr sf::CGPoint centre { side / 2, side / 2 };

    std::shared_ptr<Dial> dial = Dial::initWithFrame({ 0, 0, side, side }, 1);
    sf::UIRenderer renderer { { side, side }, 2 };

    sf::UIColor at(double radius, double screenDegrees) { return renderer.colorAt(onRay(centre, radius, screenDegrees)); }
    void render() { renderer.render(*dial); }
};

inline std::string renderPath(const std::string& name)
{
    return std::string(SCHOOLFIT_BINARY_DIR) + "/" + name;
}

} // namespace dial_probe

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

namespace sf {
class CAGradientLayer;
class UIFont;
class UIImage;
class UIView;
} // namespace sf

// Colours, images, text measuring and the view animations.
namespace PreHelper {

sf::UIColor colorWithHexString(const std::string& text);
std::shared_ptr<sf::UIImage> imageFromColor(const sf::UIColor& color);
// Start and end points by direction: 0 left to right, 1 top to bottom, 2 bottom-left to top-right.
std::shared_ptr<sf::CAGradientLayer> gradientLayerWithColors(const std::vector<sf::UIColor>& colors,
    const std::vector<sf::CGFloat>& locations,
    int direction);

// Text measuring, with the fonts that drawing uses.
sf::CGSize CalculationLbHeightSizefor(const std::string& text, const sf::UIFont& font, sf::CGFloat width);
sf::CGSize CalculationLbWidthSizefor(const std::string& text, sf::CGFloat fontSize, int numberOfLines,
    sf::CGFloat width);

void shakeViewHorizontal(const std::shared_ptr<sf::UIView>& view);
// Animates the frame's y ("V") or x ("H") origin to `move` over 0.5 seconds.
void MoveToCurrBtAmin(const std::shared_ptr<sf::UIView>& view, sf::CGFloat move, const std::string& direction);

} // namespace PreHelper

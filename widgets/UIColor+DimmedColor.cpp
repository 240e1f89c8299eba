/*
 * Darkens a colour by a fixed step per channel, for pressed-state backgrounds.
 */
#include "widgets/UIColor+DimmedColor.h"

#include <algorithm>

sf::UIColor dimmedColor(const sf::UIColor& color)
{
    constexpr double step = 0.09;
    return { std::max(color.red() - step, 0.0), std::max(color.green() - step, 0.0), std::max(color.blue() - step, 0.0), 1 };
}

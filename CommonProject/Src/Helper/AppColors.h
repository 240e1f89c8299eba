#pragma once

#include "ui/graphics/UIColor.h"

// The colours the screens name again and again, each named once. A colour only one screen
// uses stays written at its place.
namespace AppColors {

const sf::UIColor& accent(); // "43d8de": buttons, highlights, the dial and the chart's own line
const sf::UIColor& tabTint(); // "33c8cf": the selected tab
const sf::UIColor& text(); // "5e5e5e": row and form text
const sf::UIColor& valueText(); // "666666": entered values
const sf::UIColor& fieldText(); // "989898": form field values
const sf::UIColor& captionText(); // "c5c5c5": small captions
const sf::UIColor& hint(); // "c2c2c2": hints, greyed words, axes and thin lines
const sf::UIColor& separator(); // "dddddd": row separators
const sf::UIColor& pageBackground(); // "f5f5f5"
const sf::UIColor& lightBackground(); // "f8f8f8": forms and header bands
const sf::UIColor& barBackground(); // "f7f7f7": the tab bar and the report header
const sf::UIColor& averageLine(); // "f47467": the regional average on the growth charts

} // namespace AppColors

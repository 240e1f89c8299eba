#pragma once

#include "ui/graphics/UIColor.h"

// The colour with red, green and blue each lowered by 0.09 (0 at the least), fully opaque:
// the pressed look of a coloured button.
sf::UIColor dimmedColor(const sf::UIColor& color);

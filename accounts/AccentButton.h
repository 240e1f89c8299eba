#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIButton.h"

// The account screens' filled button: title on the accent colour, rounded and clipped.
std::shared_ptr<sf::UIButton> makeAccentButton(const sf::CGRect& frame, const std::string& title,
    sf::CGFloat cornerRadius);

#pragma once

#include <optional>

#include "ui/scroll/FormRowDescriptor.h"

// The look that form rows share: fonts and text colours of the row's two labels.
namespace FormRowDescriptorConfigureCommonRowAttributes {

// Writes "textLabel.font" and "textLabel.textColor", and each detail entry only when given.
void configureRowCommonAttributesWithTextLabelFont(sf::FormRowDescriptor& row, const sf::UIFont& textLabelFont,
    const sf::UIColor& textLabelTextColor, const std::optional<sf::UIFont>& detailTextLabelFont,
    const std::optional<sf::UIColor>& detailTextLabelTextColor);

} // namespace FormRowDescriptorConfigureCommonRowAttributes

/*
 * Stores a row's label fonts and colours in its cell configuration under key paths, and leaves the
 * row's other settings untouched.
 */
#include "CommonProject/Src/Helper/FormRowDescriptor+ConfigureCommonRowAttributes.h"

namespace FormRowDescriptorConfigureCommonRowAttributes {

void configureRowCommonAttributesWithTextLabelFont(sf::FormRowDescriptor& row, const sf::UIFont& textLabelFont,
    const sf::UIColor& textLabelTextColor, const std::optional<sf::UIFont>& detailTextLabelFont,
    const std::optional<sf::UIColor>& detailTextLabelTextColor)
{
    row.cellConfig.insert_or_assign("textLabel.font", textLabelFont);
    row.cellConfig.insert_or_assign("textLabel.textColor", textLabelTextColor);
    // insert_or_assign replaces any earlier value; a detail value left out keeps whatever entry
    // the row already had.
    if (detailTextLabelFont)
        row.cellConfig.insert_or_assign("detailTextLabel.font", *detailTextLabelFont);
    if (detailTextLabelTextColor)
        row.cellConfig.insert_or_assign("detailTextLabel.textColor", *detailTextLabelTextColor);
}

} // namespace FormRowDescriptorConfigureCommonRowAttributes

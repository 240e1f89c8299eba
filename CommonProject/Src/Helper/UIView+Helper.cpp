/*
 * Adds plain coloured views along chosen edges of a view to act as borders.
 */
#include "CommonProject/Src/Helper/UIView+Helper.h"

void UIViewHelper::addBordersWithWidth(sf::UIView& receiver, sf::CGFloat width, const sf::UIColor& color, unsigned sides)
{
    // Positions come from the bounds at call time, and the autoresizing masks keep each strip on
    // its edge afterwards. For a 100 × 40 view with width 1 and sides Right | Bottom, the strips
    // sit at x 99 and y 39 and overlap at the corner. Each call adds new strips.
    sf::CGSize size = receiver.bounds().size;
    auto add = [&](sf::CGRect frame, unsigned mask) {
        auto border = std::make_shared<sf::UIView>(frame);
        border->setBackgroundColor(color);
        border->setAutoresizingMask(mask);
        receiver.addSubview(border);
    };
    if (sides & Left)
        add({ 0, 0, width, size.height }, sf::UIViewAutoresizingFlexibleHeight | sf::UIViewAutoresizingFlexibleRightMargin);
    if (sides & Right)
        add({ size.width - width, 0, width, size.height },
            sf::UIViewAutoresizingFlexibleHeight | sf::UIViewAutoresizingFlexibleLeftMargin);
    if (sides & Top)
        add({ 0, 0, size.width, width }, sf::UIViewAutoresizingFlexibleWidth | sf::UIViewAutoresizingFlexibleBottomMargin);
    if (sides & Bottom)
        add({ 0, size.height - width, size.width, width },
            sf::UIViewAutoresizingFlexibleWidth | sf::UIViewAutoresizingFlexibleTopMargin);
}

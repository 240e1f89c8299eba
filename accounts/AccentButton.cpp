/*
 * Builds the filled accent button with the given frame, title and corner radius.
 */
#include "accounts/AccentButton.h"

#include "CommonProject/Src/Helper/AppColors.h"

std::shared_ptr<sf::UIButton> makeAccentButton(const sf::CGRect& frame, const std::string& title,
    sf::CGFloat cornerRadius)
{
    auto button = std::make_shared<sf::UIButton>(frame);
    button->setTitle(title, sf::UIControlStateNormal);
    button->setBackgroundColor(AppColors::accent());
    button->layer().setCornerRadius(cornerRadius);
    // Clipping makes the background follow the rounded corners.
    button->setClipsToBounds(true);
    return button;
}

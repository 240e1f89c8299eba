#include "accounts/AccentButton.h"

#include "CommonProject/Src/Helper/PreHelper.h"

std::shared_ptr<sf::UIButton> makeAccentButton(const sf::CGRect& frame, const std::string& title,
    sf::CGFloat cornerRadius)
{
    auto button = std::make_shared<sf::UIButton>(frame);
    button->setTitle(title, sf::UIControlStateNormal);
    button->setBackgroundColor(PreHelper::colorWithHexString("43d8de"));
    button->layer().setCornerRadius(cornerRadius);
    button->setClipsToBounds(true);
    return button;
}

/*
 * Builds the row's three subviews once, in the constructor: a round avatar at the left, with a
 * 16-point name label and a 13-point phone label to its right. The label widths are taken from the
 * main screen's width, and each subview is added to the content view. The disclosure indicator
 * gives every row a chevron.
 */
#include "accounts/ParentTableViewCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "ui/graphics/UIScreen.h"

ParentTableViewCell::ParentTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : sf::UITableViewCell(style, reuseIdentifier)
{
    const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;
    setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);

    myImageview = std::make_shared<sf::UIImageView>(sf::CGRect { 16, 19, 43, 43 });
    // A radius of half the 43-point side, together with clipsToBounds, makes the avatar a circle.
    myImageview->layer().setCornerRadius(43 / 2.0);
    myImageview->setClipsToBounds(true);
    myImageview->setImage(sf::UIImage::imageNamed("fm10_user"));
    contentView().addSubview(myImageview);

    // On a 375-point screen the name label spans x 70 to 349, stopping short of the chevron.
    parentLb = std::make_shared<sf::UILabel>(sf::CGRect { 70, 11, width - 96, 16 });
    parentLb->setFont(sf::UIFont::systemFontOfSize(16));
    parentLb->setTextColor(AppColors::text());
    contentView().addSubview(parentLb);

    phoneNum = std::make_shared<sf::UILabel>(sf::CGRect { 70, 50, width - 86, 13 });
    phoneNum->setFont(sf::UIFont::systemFontOfSize(13));
    phoneNum->setTextColor(AppColors::text());
    contentView().addSubview(phoneNum);
}

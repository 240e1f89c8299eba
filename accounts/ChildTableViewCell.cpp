/*
 * Lays out a child row with fixed frames measured from the screen width: a round 43-point avatar,
 * a 20-point mark overlapping its corner, and a 16-point name label. A disclosure indicator sits
 * at the right.
 */
#include "accounts/ChildTableViewCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "ui/graphics/UIScreen.h"

ChildTableViewCell::ChildTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : sf::UITableViewCell(style, reuseIdentifier)
{
    const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;
    setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);

    myimageview = std::make_shared<sf::UIImageView>(sf::CGRect { 16, 10, 43, 43 });
    // A radius of half the 43-point side (21.5) turns the square into a circle.
    myimageview->layer().setCornerRadius(43 / 2.0);
    myimageview->setClipsToBounds(true);
    contentView().addSubview(myimageview);

    // The mark overlaps the avatar's lower right corner.
    selectView = std::make_shared<sf::UIImageView>(sf::CGRect { 48, 36, 20, 20 });
    // Radius 10 on a 20-point square makes the mark round too.
    selectView->layer().setCornerRadius(10);
    selectView->setImage(sf::UIImage::imageNamed("icon_chose"));
    contentView().addSubview(selectView);

    // The label is full row height (58) and width − 96 wide; on a 375-point screen that is 279,
    // from x 70 to 349.
    childNameLb = std::make_shared<sf::UILabel>(sf::CGRect { 70, 0, width - 96, 58 });
    childNameLb->setFont(sf::UIFont::systemFontOfSize(16));
    childNameLb->setTextColor(AppColors::text());
    contentView().addSubview(childNameLb);
}

/*
 * Builds a fixed-layout row on the cell itself: a 40-point icon at the left, a 13-point label with
 * fixed text from x 72, a disclosure mark, and a 1-point separator at y 59.
 */
#include "training/personlPlanCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/UIImage.h"

personlPlanCell::personlPlanCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    // Widths follow the main screen's width, not the cell's.
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);

    sportimageview = std::make_shared<sf::UIImageView>(sf::CGRect { 10, 10, 40, 40 });
    sportimageview->setImage(sf::UIImage::imageNamed("选择-white.png"));
    addSubview(sportimageview);

    sportInfoLb = std::make_shared<sf::UILabel>(sf::CGRect { 72, 0, W * 0.5, 60 });
    sportInfoLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportInfoLb->setTextColor(AppColors::text());
    sportInfoLb->setText("跳绳 每天 3 组");
    addSubview(sportInfoLb);

    // The separator runs from x 65 to the screen's right edge, along the bottom of a 60-point row.
    auto separator = std::make_shared<sf::UIView>(sf::CGRect { 65, 59, W - 65, 1 });
    separator->setBackgroundColor(AppColors::separator());
    addSubview(separator);
}

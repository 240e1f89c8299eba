/*
 * Lays out a row inside the content view: a 40-point icon, a name label from x 72, a task label,
 * and a small count badge near the right edge. The task label and the badge start hidden; the code
 * that configures the row shows them and sets their text.
 */
#include "training/personlPlanCell1.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "ui/graphics/UIScreen.h"

personlPlanCell1::personlPlanCell1(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);

    sportimageview = std::make_shared<sf::UIImageView>(sf::CGRect { 10, 10, 40, 40 });
    sportimageview->setImage(sf::UIImage::imageNamed("选择-white.png"));
    contentView().addSubview(sportimageview);

    // The name label gets no text here; the row's configurer supplies it.
    sportInfoLb = std::make_shared<sf::UILabel>(sf::CGRect { 72, 0, W / 2, 60 });
    sportInfoLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportInfoLb->setTextColor(AppColors::text());
    contentView().addSubview(sportInfoLb);

    // Starts on the same frame as sportInfoLb.
    requirementLb = std::make_shared<sf::UILabel>(sf::CGRect { 72, 0, W / 2, 60 });
    requirementLb->setFont(sf::UIFont::systemFontOfSize(13));
    requirementLb->setText("作业要求：");
    requirementLb->setTextColor(AppColors::hint());
    requirementLb->setHidden(true);
    contentView().addSubview(requirementLb);

    // The badge is 50 by 15 points at 80 points from the screen's right edge, with 9-point centred
    // text.
    countLb = std::make_shared<sf::UILabel>(sf::CGRect { W - 80, 10, 50, 15 });
    countLb->setFont(sf::UIFont::systemFontOfSize(9));
    countLb->setTextAlignment(sf::NSTextAlignment::Center);
    countLb->setTextColor(AppColors::accent());
    countLb->layer().setBorderWidth(1);
    countLb->layer().setBorderColor(AppColors::accent());
    countLb->layer().setCornerRadius(4);
    // Clipping keeps the label's contents inside its rounded corners.
    countLb->setClipsToBounds(true);
    countLb->setText("未完成");
    countLb->setHidden(true);
    contentView().addSubview(countLb);
}

/*
 * Lays out one 40-point history row: the date at the left, the score near the right edge and a
 * rounded grade tag at the far right, then fills them from one history entry.
 */
#include "training/SportHistoryTableViewCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "growth/ReportRows/GradeTable.h"
#include "ui/graphics/UIScreen.h"

SportHistoryTableViewCell::SportHistoryTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    // Positions come from the main screen's width, not from the cell's bounds.
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;

    sportDataLb = std::make_shared<sf::UILabel>(sf::CGRect { 13, 0, 110, 40 });
    sportDataLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportDataLb->setTextColor(AppColors::text());
    // The texts set in this constructor are placeholders; fill replaces the date and score.
    sportDataLb->setText("7月20日");
    contentView().addSubview(sportDataLb);

    sportInfoLb = std::make_shared<sf::UILabel>(sf::CGRect { W - 110, 0, W / 2, 40 });
    sportInfoLb->setFont(sf::UIFont::systemFontOfSize(13));
    sportInfoLb->setTextColor(AppColors::accent());
    sportInfoLb->setText("01:30");
    contentView().addSubview(sportInfoLb);

    resultLb = std::make_shared<sf::UILabel>(sf::CGRect { W - 53, 13, 43, 15 });
    resultLb->setTextAlignment(sf::NSTextAlignment::Center);
    resultLb->setFont(sf::UIFont::systemFontOfSize(11));
    resultLb->setTextColor(sf::UIColor::whiteColor());
    resultLb->setBackgroundColor(sf::UIColor::redColor());
    resultLb->layer().setCornerRadius(7);
    resultLb->setClipsToBounds(true);
    resultLb->setText("不及格");
    contentView().addSubview(resultLb);

    // A half-point separator at y 39, at the bottom of the 40-point row.
    lineView = std::make_shared<sf::UIView>(sf::CGRect { 13, 39, W - 13, 0.5 });
    lineView->setBackgroundColor(AppColors::separator());
    contentView().addSubview(lineView);
}

void SportHistoryTableViewCell::fill(const sf::Value& entry, const std::string& itemStr)
{
    sportDataLb->setText(entry["time"].description());
    sportInfoLb->setText(entry["score"].description());
    // Called before the ungraded test, so an ungraded item's level is applied and then hidden.
    GradeTable::applyLevel(*resultLb, entry["level"]);
    // Ungraded items hide the tag and move the score into the tag's frame, right-aligned.
    if (GradeTable::isUngradedItem(itemStr)) {
        resultLb->setHidden(true);
        const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
        sportInfoLb->setFrame({ W - 53, 13, 43, 15 });
        sportInfoLb->setTextAlignment(sf::NSTextAlignment::Right);
    }
    // Time items replace the plain score from above with its handerData form.
    if (GradeTable::isTimeItem(itemStr))
        sportInfoLb->setText(PreHelper::handerData(entry["score"]));
}

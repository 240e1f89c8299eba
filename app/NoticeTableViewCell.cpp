/*
 * Lays out one notice cell in fixed frames measured against the screen width. A 58-point icon sits
 * on the left, the title, content and publisher labels start at x 80, and a 1-point separator runs
 * along the bottom.
 */
#include "app/NoticeTableViewCell.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/UIImage.h"

namespace {

// Shared label setup: a system font at the given size and the app's text colour.
std::shared_ptr<sf::UILabel> makeLabel(const sf::CGRect& frame, sf::CGFloat fontSize, const std::string& text)
{
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setFont(sf::UIFont::systemFontOfSize(fontSize));
    label->setTextColor(AppColors::text());
    label->setText(text);
    return label;
}

} // namespace

NoticeTableViewCell::NoticeTableViewCell(sf::UITableViewCellStyle style, const std::string& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;

    imageview = std::make_shared<sf::UIImageView>(sf::CGRect { 11, 11, 58, 58 });
    imageview->setImage(sf::UIImage::imageNamed("icon_notice_2"));
    addSubview(imageview);

    titleLb = makeLabel({ 80, 11, W - 91, 15 }, 15, "三年级二班 周五体育课安排");
    addSubview(titleLb);

    contentLb = makeLabel({ 80, 26, 110, 31 }, 13, "背诵唐诗");
    addSubview(contentLb);

    // The publisher line is bottom-aligned with the icon: 11 + 58 - 12 = 57, so its 12-point
    // height ends at 69, the icon's bottom.
    const sf::CGRect image = imageview->frame();
    pulishLb = makeLabel({ 80, image.origin.y + image.size.height - 12, W - 91, 12 }, 12, "班主任 王老师 发布于 08:30");
    addSubview(pulishLb);

    tagLb = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0, W, 30 });

    // At y 84 with height 1 it fills the last point of the 85-point row.
    auto separator = std::make_shared<sf::UIView>(sf::CGRect { 0, 84, W, 1 });
    separator->setBackgroundColor(AppColors::separator());
    addSubview(separator);
}

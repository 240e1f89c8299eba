/*
 * Builds the parts the profile screens share, sized against the main screen's width: the avatar
 * view, the header row's content, the row fields and the table inset. It also switches the
 * navigation bar between see-through and opaque, through the screen's navigation controller.
 */
#include "accounts/ProfileHeader.h"

#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"

namespace profile_header {

namespace {

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

std::shared_ptr<sf::UIImageView> makeAvatarView()
{
    // A 56-point square at x 10, y 78; the 28-point radius is half the side, making it a circle.
    auto avatar = std::make_shared<sf::UIImageView>(sf::CGRect { 10, 78, 56, 56 });
    avatar->setBackgroundColor(sf::UIColor::whiteColor());
    avatar->layer().setCornerRadius(28);
    avatar->setClipsToBounds(true);
    avatar->setUserInteractionEnabled(true);
    return avatar;
}

void addHeader(sf::UITableViewCell& cell, const std::shared_ptr<sf::UIImageView>& avatar)
{
    const sf::CGFloat width = screenWidth();
    // The background covers the whole 144-point header row.
    auto background = std::make_shared<sf::UIImageView>(sf::CGRect { 0, 0, width, kHeaderRowHeight });
    background->setImage(sf::UIImage::imageNamed("bg_circle_history"));
    background->setUserInteractionEnabled(true);
    cell.addSubview(background);

    // The avatar belongs to the screen; a remade header row takes it over.
    avatar->removeFromSuperview();
    cell.addSubview(avatar);

    // The hint sits at x 77, just right of the avatar's edge at 66, and at y 118, near the row's
    // bottom.
    auto hint = std::make_shared<sf::UILabel>(sf::CGRect { 77, 118, width / 2, 15 });
    hint->setFont(sf::UIFont::systemFontOfSize(15));
    hint->setTextColor(sf::UIColor::whiteColor());
    hint->setText("点击更换图像");
    cell.addSubview(hint);
}

std::shared_ptr<sf::UITextField> makeRowField()
{
    // On a 375-point screen the field spans x 111 to 375 (264 wide) at the full 55-point row
    // height.
    return std::make_shared<sf::UITextField>(sf::CGRect { 111, 0, screenWidth() - 111, kRowHeight });
}

void insetBelowBar(sf::UIScrollView& table)
{
    // The inset and the negative offset together make the first row start visible just below the
    // 64-point bar.
    table.setContentInset({ kBarHeight, 0, 0, 0 });
    table.setContentOffset({ 0, -kBarHeight });
}

void showSeeThroughBar(sf::UIViewController& screen)
{
    // Does nothing when the screen is not inside a navigation controller.
    if (auto* navigation = screen.navigationController()) {
        navigation->navigationBar().setBackgroundImage(sf::UIImage::imageNamed("navgationBarAlpha"), sf::UIBarMetrics::Default);
        navigation->navigationBar().setTranslucent(true);
    }
}

void showOpaqueBar(sf::UIViewController& screen)
{
    // Only translucency is reset; the background image set by showSeeThroughBar stays.
    if (auto* navigation = screen.navigationController())
        navigation->navigationBar().setTranslucent(false);
}

} // namespace profile_header

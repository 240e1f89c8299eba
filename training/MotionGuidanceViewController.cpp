/*
 * Shows a dimmed full-screen overlay with a grid of sport items read from the file named
 * get_sport_item_resource. viewDidLoad loads the items and calls creatUIview, which lays out one
 * round icon button and one name per item, plus a close button. A tapped icon opens its guide page
 * in a CommonWebViewController pushed on SupViewCon's navigation controller. Both the icon and
 * close buttons remove this view from its superview.
 */
#include "training/MotionGuidanceViewController.h"

#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIButton+WebImage.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/web/URLRequest.h"
#include "widgets/CommonWebViewController.h"

void MotionGuidanceViewController::viewDidLoad()
{
    sf::UIViewController::viewDidLoad();
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    view()->setBackgroundColor(sf::UIColor::clearColor());
    auto backdrop = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, screen.width, screen.height });
    // The 70% black backdrop covers the whole screen behind the centred panel.
    backdrop->setBackgroundColor(sf::UIColor::blackColor().colorWithAlphaComponent(0.7));
    view()->addSubview(backdrop);
    m_itemsDic = PreHelper::readDataFromFileNamed("get_sport_item_resource");
    // A missing or non-array resource gives an empty list, so no cells are built and only the
    // close button shows.
    m_itemsTextArr = m_itemsDic["resource"].isArray() ? m_itemsDic["resource"] : sf::Value::array();
    creatUIview();
}

void MotionGuidanceViewController::creatUIview()
{
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    auto panel = std::make_shared<sf::UIView>(sf::CGRect {
        (screen.width - panelWidth) * 0.5, (screen.height - panelHeight) * 0.5, panelWidth, panelHeight });
    panel->setBackgroundColor(sf::UIColor::clearColor());
    view()->addSubview(panel);

    const float c = static_cast<float>(panelWidth) / 3;
    const float r = static_cast<float>(panelHeight) / 3;
    auto self = sf::sharedFrom(this);
    for (std::size_t i = 0; i < m_itemsTextArr.count(); ++i) {
        const sf::Value item = m_itemsTextArr[i];
        // Items fill the columns top to bottom: item 4 goes to column 1, row 1, at (c, r).
        const std::size_t column = i / 3, row = i % 3;
        auto cell = std::make_shared<sf::UIView>(sf::CGRect { c * double(column), r * double(row), c, r });
        cell->setBackgroundColor(sf::UIColor::clearColor());

        const sf::CGFloat side = c - 34;
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        // The button is inset by a quarter of the 34 points it gives up; with c = 100 it is 66
        // wide at x = 16.5.
        button->setFrame({ (c - 34) * 0.25, 0, side, side });
        button->layer().setCornerRadius(side / 2);
        button->setClipsToBounds(true);
        // The tag is the item's index, which btnAcion uses to find the item again.
        button->setTag(static_cast<int>(i));
        button->addTarget(self, &MotionGuidanceViewController::btnAcion, sf::UIControlEventTouchUpInside);
        sf::setImageWithURL(button, item["icon"].string(), sf::UIControlStateNormal);
        cell->addSubview(button);

        auto name = std::make_shared<sf::UILabel>(sf::CGRect { 0, r - 28, c, 14 });
        name->setText(item["name"].string());
        name->setTextAlignment(sf::NSTextAlignment::Center);
        name->setTextColor(sf::UIColor::whiteColor());
        name->setFont(sf::UIFont::systemFontOfSize(14));
        cell->addSubview(name);
        panel->addSubview(cell);
    }

    auto close = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
    // Sits centred just below the panel's bottom edge.
    close->setFrame({ (screen.width - 74) * 0.5, panel->frame().origin.y + panelHeight, 74, 74 });
    close->setImage(sf::UIImage::imageNamed("close"), sf::UIControlStateNormal);
    close->addTarget(self, &MotionGuidanceViewController::closeBtAcion, sf::UIControlEventTouchUpInside);
    view()->addSubview(close);
}

std::string MotionGuidanceViewController::guideAddressFor(const sf::Value& item)
{
    const sf::Value guide = item["training_guide"];
    // A blank guide, or one that makes an empty request, falls back to the guide address in the
    // current settings.
    if (PreHelper::isBlankString(guide) || sf::URLRequest::requestWithURL(guide.string()).isEmpty())
        return Settings::current().guideAddress;
    return guide.string();
}

void MotionGuidanceViewController::btnAcion(sf::UIButton* button)
{
    // A missing button, or a tag outside the item list, does nothing.
    if (!button || button->tag() < 0 || static_cast<std::size_t>(button->tag()) >= m_itemsTextArr.count())
        return;
    const std::string address = guideAddressFor(m_itemsTextArr[static_cast<std::size_t>(button->tag())]);
    auto guide = std::make_shared<CommonWebViewController>(address, "", sf::UIImage::imageNamed("Arrow-0"), "", nullptr);
    // If SupViewCon is gone or has no navigation controller, the guide is not shown, but the
    // overlay is still removed below.
    if (auto screen = SupViewCon.lock())
        if (auto* navigation = screen->navigationController())
            navigation->pushViewController(guide, true);
    view()->removeFromSuperview();
}

void MotionGuidanceViewController::closeBtAcion(sf::UIButton*)
{
    view()->removeFromSuperview();
}

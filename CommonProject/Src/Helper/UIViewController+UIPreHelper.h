/*
 * Static helpers that put bar buttons on a screen's navigation item, each wired to an action of
 * that screen, plus one that sets the back indicator on the screen's navigation bar. The left
 * items and the right image item are plain bar button items that call the action directly. The
 * right title item is instead a custom button sized to its measured title and wrapped as the
 * item's view. The back helper works only through the navigation controller, so every screen on
 * that stack shares its effect.
 */
#pragma once

#include <memory>
#include <string>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UINavigationItem.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIBarButtonItem.h"
#include "ui/controls/UIButton.h"
#include "ui/graphics/UIScreen.h"

// Navigation-bar items for a screen; the target of every item is that screen.
class UIViewControllerPreHelper {
public:
    // Only the static members are meant to be used, so no instance can be made.
    UIViewControllerPreHelper() = delete;

    template <typename Screen, typename Action>
    static void customNavigationBarLeftItemWithTitle(Screen& screen, const std::string& title, Action action)
    {
        auto item = sf::UIBarButtonItem::withTitle(title, sf::UIBarButtonItemStyle::Plain);
        // The target is a raw pointer to the screen, so the item does not keep the screen alive.
        item->setTarget(&screen, action);
        screen.navigationItem().setLeftBarButtonItem(item);
    }

    template <typename Screen, typename Action>
    static void customNavigationBarLeftItemWithImage(Screen& screen, std::shared_ptr<sf::UIImage> image, Action action)
    {
        auto item = sf::UIBarButtonItem::withImage(std::move(image), sf::UIBarButtonItemStyle::Plain);
        item->setTarget(&screen, action);
        screen.navigationItem().setLeftBarButtonItem(item);
    }

    // A text button as wide as its title in the system font of size 14, 21 points high.
    template <typename Screen, typename Action>
    static void customNavigationBarRightItemWithTitle(Screen& screen, const std::string& title, Action action)
    {
        // The title is measured at size 14, bounded by the screen width, so the button's frame
        // fits the text rather than a fixed width.
        sf::CGFloat width = PreHelper::CalculationLbWidthSizefor(title, 14, 0, sf::UIScreen::mainScreen().bounds().size.width).width;
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        button->setFrame({ 0, 0, width, 21 });
        button->titleLabel().setFont(sf::UIFont::systemFontOfSize(14));
        button->setTitle(title, sf::UIControlStateNormal);
        // The action is bound to touch-up inside on the button itself, because a bar item with a
        // custom view carries no target of its own.
        button->addTarget(&screen, action, sf::UIControlEventTouchUpInside);
        screen.navigationItem().setRightBarButtonItem(sf::UIBarButtonItem::withCustomView(button));
    }

    template <typename Screen, typename Action>
    static void customNavigationBarRightItemWithImage(Screen& screen, std::shared_ptr<sf::UIImage> image, Action action)
    {
        auto item = sf::UIBarButtonItem::withImage(std::move(image), sf::UIBarButtonItemStyle::Plain);
        item->setTarget(&screen, action);
        screen.navigationItem().setRightBarButtonItem(item);
    }

    static void customnavigationBarBackItemWithImage(sf::UIViewController& screen, const std::shared_ptr<sf::UIImage>& image)
    {
        // Nothing changes when the screen is not in a navigation controller. Otherwise the same
        // image serves as both the indicator and its transition mask.
        if (auto* navigation = screen.navigationController()) {
            navigation->navigationBar().setBackIndicatorImage(image);
            navigation->navigationBar().setBackIndicatorTransitionMaskImage(image);
        }
    }
};

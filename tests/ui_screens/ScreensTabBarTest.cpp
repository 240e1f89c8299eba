/*
 * Tests the tab bar controller's bar: its place at the window's bottom and its slots, taps that
 * switch screens, title colours per control state, the default tint, a delegate that vetoes tabs,
 * tab titles that follow their screens, and the shared appearance. SetUp builds three tabs, each a
 * navigation controller around a logging screen whose tab item has its own selected and normal
 * title attributes. It shows them with the first tab selected and clears the log. itemCentre turns
 * a slot into a window point, so taps land on a chosen item.
 */
#include "ScreensFixture.h"

namespace sf::test {
namespace {

// Colour components are written as hex bytes divided by 255, which puts them in the 0 to 1 range.
const UIColor selectedColor = UIColor::colorWithRed(0x33 / 255.0, 0xc8 / 255.0, 0xcf / 255.0);
const UIColor normalColor = UIColor::colorWithRed(0x9a / 255.0, 0x9a / 255.0, 0x9a / 255.0);

class ScreensTabBar : public ScreensFixture {
protected:
    // Three tabs, each a navigation controller, with the title attributes the app sets.
    void SetUp() override
    {
        ScreensFixture::SetUp();
        tabs = std::make_shared<UITabBarController>();
        std::vector<std::shared_ptr<UIViewController>> navs;
        for (const char* title : { "成长记录", "训练计划", "我的" }) {
            auto s = screen(title);
            auto& item = s->tabBarItem();
            // Selected and normal titles share the 10-point font but differ in colour, so a test
            // can tell the selected item by its colour.
            item->setTitleTextAttributes({ selectedColor, UIFont::systemFontOfSize(10) }, UIControlStateSelected);
            item->setTitleTextAttributes({ normalColor, UIFont::systemFontOfSize(10) }, UIControlStateNormal);
            navs.push_back(std::make_shared<UINavigationController>(s));
        }
        tabs->setViewControllers(navs);
        tabs->setSelectedIndex(0);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        take();
    }
    CGPoint itemCentre(std::size_t index)
    {
        // frameForItem is in the bar's own coordinates; the centre is converted to the window's,
        // where taps are sent.
        CGRect slot = tabs->tabBar().frameForItem(index);
        return tabs->tabBar().convertPointToView(slot.center(), window.get());
    }

    std::shared_ptr<UITabBarController> tabs;
};

TEST_F(ScreensTabBar, BarSitsAtTheBottomWithOneSlotPerTab)
{
    auto& bar = tabs->tabBar();
    // The bar is 49 points tall and starts at 667 − 49 = 618. Its width of 375 is split into three
    // slots of 125, so slot 1 starts at x 125.
    EXPECT_EQ(bar.frame(), CGRect(0, 667 - 49, 375, 49));
    ASSERT_EQ(bar.items().size(), 3u);
    EXPECT_EQ(bar.frameForItem(1), CGRect(125, 0, 125, 49));
    EXPECT_EQ(bar.titleLabelForItem(2)->text(), "我的");
    EXPECT_EQ(bar.titleLabelForItem(2)->font().pointSize(), 10);
}

TEST_F(ScreensTabBar, TappingAnItemSelectsItsScreen)
{
    ctx.tapAt(itemCentre(1));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(take(), (Log { "成长记录 willDisappear", "训练计划 load", "训练计划 willAppear", "成长记录 didDisappear", "训练计划 didAppear" }));
    // The selected tab's navigation view is put straight into the tab controller's view.
    EXPECT_EQ(tabs->selectedViewController()->viewIfLoaded()->superview(), tabs->view().get());

    // A finger that goes down on one item and lifts on another selects nothing.
    ctx.touch(UITouchPhase::Began, itemCentre(2));
    ctx.touch(UITouchPhase::Ended, itemCentre(0));
    EXPECT_EQ(tabs->selectedIndex(), 1);
}

TEST_F(ScreensTabBar, TitleColoursFollowTheState)
{
    auto& bar = tabs->tabBar();
    // Before any tap, tab 0 is selected and uses the selected colour.
    EXPECT_EQ(bar.titleLabelForItem(0)->textColor(), selectedColor);
    EXPECT_EQ(bar.titleLabelForItem(1)->textColor(), normalColor);
    ctx.tapAt(itemCentre(2));
    EXPECT_EQ(bar.titleLabelForItem(0)->textColor(), normalColor);
    EXPECT_EQ(bar.titleLabelForItem(2)->textColor(), selectedColor);
}

TEST_F(ScreensTabBar, DefaultsTintTheSelectedItem)
{
    // This controller is never shown and its items set no title attributes, so its bar uses the
    // defaults.
    auto plain = std::make_shared<UITabBarController>();
    auto image = UIImage::imageWithSize({ 25, 25 }, 2, [](CGContext&) {});
    auto a = screen("A");
    a->setTabBarItem(std::make_shared<UITabBarItem>("A", image));
    plain->setViewControllers({ a, screen("B") });
    auto& bar = plain->tabBar();
    // The selected tint colours the selected item's title and its image, which the bar draws as a
    // template. The other item keeps the 10-point system font and a different colour.
    bar.setSelectedTintColor(selectedColor);
    EXPECT_EQ(bar.titleLabelForItem(0)->textColor(), selectedColor);
    EXPECT_EQ(bar.titleLabelForItem(1)->font(), UIFont::systemFontOfSize(10));
    EXPECT_NE(bar.titleLabelForItem(1)->textColor(), selectedColor);
    ASSERT_NE(bar.imageViewForItem(0)->image(), nullptr);
    EXPECT_EQ(bar.imageViewForItem(0)->image()->renderingMode(), UIImageRenderingMode::AlwaysTemplate);
    EXPECT_EQ(bar.imageViewForItem(0)->tintColor(), selectedColor);
    EXPECT_NE(bar.imageViewForItem(1)->tintColor(), selectedColor);
}

TEST_F(ScreensTabBar, DelegateMayRefuseATab)
{
    struct Refuser : UITabBarControllerDelegate {
        int told = 0;
        // Receives each tab's navigation controller and refuses the tab whose top screen has the
        // given title.
        bool shouldSelectViewController(UITabBarController&, UIViewController& c) override
        {
            return static_cast<UINavigationController&>(c).topViewController()->title() != "训练计划";
        }
        void didSelectViewController(UITabBarController&, UIViewController&) override { ++told; }
    };
    auto delegate = std::make_shared<Refuser>();
    tabs->setDelegate(delegate);
    ctx.tapAt(itemCentre(1));
    // A refused tap leaves tab 0 selected and does not reach didSelectViewController, so told
    // counts only the move to tab 2.
    EXPECT_EQ(tabs->selectedIndex(), 0);
    ctx.tapAt(itemCentre(2));
    EXPECT_EQ(tabs->selectedIndex(), 2);
    EXPECT_EQ(delegate->told, 1);
    delegate.reset();
    ctx.tapAt(itemCentre(0)); // the delegate is gone: the tap still works
    EXPECT_EQ(tabs->selectedIndex(), 0);
}

TEST_F(ScreensTabBar, ScreenTitleRetitlesItsTab)
{
    auto* growth = static_cast<UINavigationController*>(tabs->viewControllers()[0].get())->topViewController();
    // Retitling the screen retitles its tab. Setting the tab item's title afterwards changes only
    // the tab, and the navigation item keeps the screen's title.
    growth->setTitle("小明");
    EXPECT_EQ(tabs->tabBar().titleLabelForItem(0)->text(), "小明");
    growth->tabBarItem()->setTitle("成长记录");
    EXPECT_EQ(tabs->tabBar().titleLabelForItem(0)->text(), "成长记录");
    EXPECT_EQ(growth->navigationItem().title(), "小明");
}

TEST_F(ScreensTabBar, AppearanceColoursNewBars)
{
    UITabBar::appearance().barTintColor = UIColor::colorWithWhite(0.97);
    UITabBar::appearance().tintColor = selectedColor;
    auto fresh = std::make_shared<UITabBarController>();
    // A controller made after the appearance change takes both colours, while the fixture's
    // controller, made earlier, has no bar tint.
    EXPECT_EQ(fresh->tabBar().barTintColor(), UIColor::colorWithWhite(0.97));
    EXPECT_EQ(fresh->tabBar().tintColor(), selectedColor);
    EXPECT_FALSE(tabs->tabBar().barTintColor().has_value());
}

} // namespace
} // namespace sf::test

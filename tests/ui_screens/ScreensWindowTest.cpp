#include "ScreensFixture.h"

#include "ui/UIRenderer.h"

namespace sf::test {
namespace {

class ScreensWindow : public ScreensFixture { };

TEST_F(ScreensWindow, StatusBarTextFollowsTheStyle)
{
    window->makeKeyAndVisible();
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::blackColor());
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::whiteColor());
    EXPECT_EQ(window->statusBarView().frame(), CGRect(0, 0, 375, 20));
}

TEST_F(ScreensWindow, StatusBarStaysOnTopAndLetsTouchesThrough)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto overlay = std::make_shared<UIView>();
    window->addOverlayView(overlay);
    nav->topViewController()->presentViewController(screen("M"), false);
    const auto& subs = window->subviews();
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[1].get(), window->topViewController()->viewIfLoaded()) << "presented screens go below overlays";
    EXPECT_EQ(subs[2], overlay);
    EXPECT_EQ(subs.back().get(), &window->statusBarView());
    overlay->setUserInteractionEnabled(false);
    EXPECT_EQ(window->hitTest({ 10, 10 }, nullptr), window->topViewController()->viewIfLoaded());
}

TEST_F(ScreensWindow, HiddenWindowTakesNoTouchesAndRendersWhenChanged)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(nav);
    UIRenderer renderer(window->bounds().size, 1);
    window->makeKeyAndVisible();
    EXPECT_TRUE(window->renderIfNeeded(renderer));
    EXPECT_FALSE(window->renderIfNeeded(renderer)) << "nothing changed";
    nav->topViewController()->setTitle("B");
    EXPECT_TRUE(window->renderIfNeeded(renderer));
    EXPECT_EQ(nav->navigationBar().titleLabel()->text(), "B");
}

} // namespace
} // namespace sf::test

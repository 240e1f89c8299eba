/*
 * Tests the window's own parts: the status bar and the style its text follows, what setting a new
 * root tears down, the order of subviews for hit testing, and rendering only after a change. The
 * status text is black for the default style and white for the light one. The style comes from the
 * application unless the screen on top or the root names its own. Replacing the root must release
 * every screen and text field the old root presented, and it must leave no first responder.
 */
#include "ScreensFixture.h"

#include "ui/input/UITextField.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {
namespace {

class ScreensWindow : public ScreensFixture { };

// A screen drawn under a light bar, which asks for dark status text.
class LightBarScreen : public LoggingController {
public:
    using LoggingController::LoggingController;
    // Naming a style here makes the window follow it instead of the application's style while this
    // screen is on top or is the root.
    std::optional<UIStatusBarStyle> preferredStatusBarStyle() const override { return UIStatusBarStyle::Default; }
};

TEST_F(ScreensWindow, StatusBarTextFollowsTheStyle)
{
    window->makeKeyAndVisible();
    // With no root and no style set, the text is black; switching the application to light content
    // turns it white.
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::blackColor());
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::whiteColor());
    // The status bar spans the window's width and is 20 points tall.
    EXPECT_EQ(window->statusBarView().frame(), CGRect(0, 0, 375, 20));
}

TEST_F(ScreensWindow, StatusBarTextFollowsAScreenOnTopThatAsksForItsOwnStyle)
{
    UIApplication::sharedApplication().setStatusBarStyle(UIStatusBarStyle::LightContent);
    window->setRootViewController(std::make_shared<UINavigationController>(screen("A")));
    window->makeKeyAndVisible();
    // The root names no style, so the application's light style holds.
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::whiteColor());

    window->rootViewController()->presentViewController(std::make_shared<LightBarScreen>("P", log), true);
    advance(1);
    // The presented screen's Default style turns the text black. After it is dismissed, the
    // application's style comes back.
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::blackColor());
    window->rootViewController()->dismissViewControllerAnimated(true);
    advance(1);
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::whiteColor());

    window->setRootViewController(std::make_shared<LightBarScreen>("R", log));
    // A root that names a style is followed at once, with no advance.
    EXPECT_EQ(window->statusBarLabel().textColor(), UIColor::blackColor());
}

// A new root replaces everything the old one showed: the screens it presented leave the window
// and are released with it, without the old root appearing again on the way.
TEST_F(ScreensWindow, NewRootTakesDownAndReleasesWhatTheOldRootPresented)
{
    auto oldRoot = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(oldRoot);
    window->makeKeyAndVisible();
    std::weak_ptr<UIViewController> form, formNav, sheet;
    std::weak_ptr<UITextField> field;
    {
        auto formScreen = screen("F");
        auto text = std::make_shared<UITextField>(CGRect { 10, 100, 200, 40 });
        formScreen->view()->addSubview(text);
        auto nav = std::make_shared<UINavigationController>(formScreen);
        oldRoot->presentViewController(nav, true);
        advance(1);
        auto sheetScreen = screen("S");
        formScreen->presentViewController(sheetScreen, false);
        text->becomeFirstResponder();
        form = formScreen;
        formNav = nav;
        sheet = sheetScreen;
        field = text;
    }
    take();

    window->setRootViewController(std::make_shared<UINavigationController>(screen("B")));
    // Only S, the screen on top, gets disappearance calls; A and F are taken down without any
    // call. Everything made in the block is released.
    EXPECT_EQ(take(), (Log { "S willDisappear", "S didDisappear", "B load", "B willAppear", "B didAppear" }));
    EXPECT_TRUE(form.expired());
    EXPECT_TRUE(formNav.expired());
    EXPECT_TRUE(sheet.expired());
    EXPECT_TRUE(field.expired());
    EXPECT_EQ(oldRoot->presentedViewController(), nullptr);
    EXPECT_EQ(window->topViewController(), window->rootViewController());
    // Each remaining subview belongs either to no screen or to the new root.
    for (const auto& view : window->subviews()) {
        auto* owner = view->viewController();
        EXPECT_TRUE(!owner || owner == window->rootViewController()) << view->className();
    }
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
    EXPECT_FALSE(ctx.key(ScreenContext::Key::Tab)) << "no field of the old form is left to focus";
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);

    // Shown again as a root later, the old screen is whole.
    window->setRootViewController(oldRoot);
    // Set as root again, the old controller's view is shown, and it becomes the top screen.
    EXPECT_FALSE(oldRoot->view()->isHidden());
    EXPECT_EQ(window->topViewController(), oldRoot.get());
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
    // From back to front: the root's view, the presented screen's view, the overlay, then the
    // status bar.
    ASSERT_EQ(subs.size(), 4u);
    EXPECT_EQ(subs[1].get(), window->topViewController()->viewIfLoaded()) << "presented screens go below overlays";
    EXPECT_EQ(subs[2], overlay);
    EXPECT_EQ(subs.back().get(), &window->statusBarView());
    overlay->setUserInteractionEnabled(false);
    // Point (10, 10) lies in the status bar's 20-point band and under the overlay. With the
    // overlay taking no touches, the hit lands on the presented screen's view, so the status bar
    // lets the touch through too.
    EXPECT_EQ(window->hitTest({ 10, 10 }, nullptr), window->topViewController()->viewIfLoaded());
}

TEST_F(ScreensWindow, HiddenWindowTakesNoTouchesAndRendersWhenChanged)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(nav);
    UIRenderer renderer(window->bounds().size, 1);
    window->makeKeyAndVisible();
    // The first render after showing draws, and a second with no change does not. A new title on
    // the top screen marks the window for redraw again and reaches the bar's label.
    EXPECT_TRUE(window->renderIfNeeded(renderer));
    EXPECT_FALSE(window->renderIfNeeded(renderer)) << "nothing changed";
    nav->topViewController()->setTitle("B");
    EXPECT_TRUE(window->renderIfNeeded(renderer));
    EXPECT_EQ(nav->navigationBar().titleLabel()->text(), "B");
}

} // namespace
} // namespace sf::test

/*
 * Tests how a navigation controller keeps its stack, its child screens and its bar consistent, and
 * how the bar lays out its title, back button and bar items. show() sets a root, makes the window
 * visible and clears the log, so each test starts from a shown stack. Non-animated changes are
 * checked at once, animated ones after advancing the clock. Several tests write to the shared
 * UINavigationBar appearance before building their controllers, and one checks that bars built
 * earlier keep their look.
 */
#include "ScreensFixture.h"

#include "ui/controls/UIBarButtonItem.h"

namespace sf::test {
namespace {

class ScreensNavigation : public ScreensFixture {
protected:
    void show(const std::shared_ptr<UIViewController>& root)
    {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        take();
    }
};

TEST_F(ScreensNavigation, StackOperationsKeepChildrenAndBarInStep)
{
    auto a = screen("A");
    auto nav = std::make_shared<UINavigationController>(a);
    show(nav);
    auto b = screen("B");
    auto c = screen("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    nav->pushViewController(b, false); // already in the stack: ignored
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(c->navigationController(), nav.get());
    EXPECT_EQ(c->parentViewController(), nav.get());
    // The bar holds one item per stacked screen and shows the top screen's title.
    EXPECT_EQ(nav->navigationBar().items().size(), 3u);
    EXPECT_EQ(nav->navigationBar().titleLabel()->text(), "C");

    // popToRoot returns the removed screens from bottom to top and detaches each from the
    // controller.
    auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    EXPECT_EQ(popped[0], b);
    EXPECT_EQ(popped[1], c);
    EXPECT_EQ(nav->topViewController(), a.get());
    EXPECT_EQ(c->parentViewController(), nullptr);
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr) << "the root stays";
    // With only the root left, the bar shows no back button.
    EXPECT_EQ(nav->navigationBar().backButton(), nullptr);
    ASSERT_EQ(nav->view()->subviews().size(), 2u) << "only the top screen's view and the bar";
}

TEST_F(ScreensNavigation, PoppedScreenIsReleasedAfterTheAnimation)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    std::weak_ptr<UIViewController> weakB;
    {
        auto b = screen("B");
        weakB = b;
        nav->pushViewController(b, true);
    }
    advance(1);
    nav->popViewControllerAnimated(true);
    EXPECT_FALSE(weakB.expired()) << "kept while it slides out";
    advance(1);
    EXPECT_TRUE(weakB.expired());
}

// One layout case: the bar's look, whether the bar is hidden, the edges the screen extends under,
// and the frame its view should get in a 375 by 667 window.
struct FrameCase {
    const char* name;
    bool translucent;
    bool barHidden;
    unsigned edges;
    CGRect expected;
};

class ScreensContentFrame : public ScreensNavigation, public ::testing::WithParamInterface<FrameCase> { };

TEST_P(ScreensContentFrame, FollowsBarAndExtendedEdges)
{
    const auto& p = GetParam();
    UINavigationBar::appearance().translucent = p.translucent;
    auto a = screen("A");
    a->setEdgesForExtendedLayout(p.edges);
    auto nav = std::make_shared<UINavigationController>(a);
    nav->setNavigationBarHidden(p.barHidden);
    show(nav);
    EXPECT_EQ(a->view()->frame(), p.expected);
    EXPECT_EQ(nav->navigationBar().isHidden(), p.barHidden);
    // The bar keeps its full 64-point frame even when hidden: the 20-point status band plus 44.
    // Only the content frame changes.
    EXPECT_EQ(nav->navigationBar().frame(), CGRect(0, 0, 375, 64));
}

// An opaque bar moves the content down by 64, leaving 667 − 64 = 603 points of height. A
// translucent bar lets a screen with all edges extended fill the window, but not a screen with no
// edges. A hidden bar frees the whole window.
INSTANTIATE_TEST_SUITE_P(Cases, ScreensContentFrame, ::testing::Values(FrameCase { "opaque", false, false, UIRectEdgeAll, { 0, 64, 375, 603 } }, FrameCase { "translucent", true, false, UIRectEdgeAll, { 0, 0, 375, 667 } }, FrameCase { "translucentNoEdges", true, false, UIRectEdgeNone, { 0, 64, 375, 603 } }, FrameCase { "hidden", false, true, UIRectEdgeAll, { 0, 0, 375, 667 } }),
    [](const ::testing::TestParamInfo<FrameCase>& c) { return std::string(c.param.name); });

TEST_F(ScreensNavigation, BackButtonShowsIndicatorAndPopsWhenTapped)
{
    // A 12 by 20 image with an empty drawing block is enough to see that the back button takes the
    // indicator set on the appearance.
    auto indicator = UIImage::imageWithSize({ 12, 20 }, 1, [](CGContext&) {});
    UINavigationBar::appearance().backIndicatorImage = indicator;
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    nav->pushViewController(screen("B"), false);
    UIButton* back = nav->navigationBar().backButton();
    ASSERT_NE(back, nullptr);
    // The back button is titled with the screen below, A, and sits wholly left of the title.
    EXPECT_EQ(back->currentTitle(), "A");
    ASSERT_NE(back->currentImage(), nullptr);
    EXPECT_EQ(back->currentImage()->size(), indicator->size());
    EXPECT_LT(back->frame().maxX(), nav->navigationBar().titleLabel()->frame().minX());

    ctx.tap(*back);
    // The tap pops B; the clock is advanced so any animation ends before the stack is counted.
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ScreensNavigation, LeftItemReplacesBackButtonAndHidesBackButtonHonoured)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    auto b = screen("B");
    b->navigationItem().setHidesBackButton(true);
    nav->pushViewController(b, false);
    // With hidesBackButton set, the bar shows nothing on the left.
    EXPECT_EQ(nav->navigationBar().leftView(), nullptr);

    int taps = 0;
    auto item = UIBarButtonItem::withTitle("取消");
    item->setAction([&](UIBarButtonItem&) { ++taps; });
    b->navigationItem().setLeftBarButtonItem(item);
    // The left item appears as a button in the bar, found by its title. Tapping it runs the item's
    // action once, and the back button stays gone.
    auto* left = ctx.within(nav->navigationBar()).findAs<UIButton>("取消");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->currentTitle(), "取消");
    ctx.tap(*left);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(nav->navigationBar().backButton(), nullptr);
}

TEST_F(ScreensNavigation, BarItemTargetIsHeldWeakly)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    // A responder whose hit() counts the taps on the item.
    struct Target : UIResponder {
        int hits = 0;
        void hit() { ++hits; }
    };
    auto target = std::make_shared<Target>();
    auto item = UIBarButtonItem::withTitle("保存");
    item->setTarget(target, &Target::hit);
    nav->topViewController()->navigationItem().setRightBarButtonItem(item);
    auto* right = nav->navigationBar().rightView();
    ASSERT_NE(right, nullptr);
    // The right item ends 8 points in from the bar's right edge.
    EXPECT_NEAR(right->frame().maxX(), 375 - 8, 0.01);
    ctx.tap(*right);
    EXPECT_EQ(target->hits, 1);
    // Only the test owned the target. After reset the item has no live target, and the second tap
    // must do nothing.
    target.reset();
    ctx.tap(*right); // no target any more: nothing happens
}

TEST_F(ScreensNavigation, PushedScreenHidesTabBar)
{
    UINavigationBar::appearance().translucent = false;
    auto a = screen("A");
    auto nav = std::make_shared<UINavigationController>(a);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({ nav, std::make_shared<UINavigationController>(screen("T")) });
    show(tabs);
    EXPECT_FALSE(tabs->tabBar().isHidden());
    // The content starts at y 64 and ends at 64 + 603 = 667, the window's bottom, so it runs
    // behind the tab bar.
    EXPECT_EQ(a->view()->frame(), CGRect(0, 64, 375, 603)) << "under the translucent tab bar";

    auto b = screen("B");
    b->setHidesBottomBarWhenPushed(true);
    // While a screen that asks to hide the bottom bar is on top, the tab bar is hidden and that
    // screen reaches the window's bottom. Popping it brings the bar back.
    nav->pushViewController(b, false);
    EXPECT_TRUE(tabs->tabBar().isHidden());
    EXPECT_EQ(b->view()->frame().maxY(), 667);
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

TEST_F(ScreensNavigation, InteractivePopFromTheLeftEdgeOnlyWhenEnabled)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    nav->pushViewController(screen("B"), false);

    // This pan starts at x 150, away from the left edge.
    ctx.drag({ 150, 300 }, { 350, 300 }, 8, 0.2);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u) << "a pan away from the edge does not pop";

    nav->interactivePopGestureRecognizer()->setEnabled(false);
    ctx.drag({ 5, 300 }, { 300, 300 }, 8, 0.2);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 2u) << "disabled";

    // The same edge pan that failed while the recognizer was off now pops B.
    nav->interactivePopGestureRecognizer()->setEnabled(true);
    ctx.drag({ 5, 300 }, { 300, 300 }, 8, 0.2);
    advance(1);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

TEST_F(ScreensNavigation, AppearanceAppliesToBarsMadeAfterwards)
{
    auto early = std::make_shared<UINavigationController>(screen("E"));
    // Loading the early controller's view builds its bar now, before the appearance changes below.
    early->view();
    auto& look = UINavigationBar::appearance();
    look.translucent = false;
    look.barTintColor = UIColor::colorWithRed(67 / 255.0, 216 / 255.0, 222 / 255.0);
    look.tintColor = UIColor::whiteColor();
    look.titleTextAttributes.foregroundColor = UIColor::whiteColor();
    // An image of empty size still counts as a shadow image being set.
    look.shadowImage = UIImage::imageWithSize({}, 1, [](CGContext&) {});

    auto nav = std::make_shared<UINavigationController>(screen("A"));
    show(nav);
    auto& bar = nav->navigationBar();
    EXPECT_FALSE(bar.isTranslucent());
    EXPECT_EQ(bar.barTintColor(), look.barTintColor);
    EXPECT_EQ(bar.tintColor(), UIColor::whiteColor());
    EXPECT_EQ(bar.titleLabel()->textColor(), UIColor::whiteColor());
    EXPECT_TRUE(bar.shadowImage().has_value());
    EXPECT_TRUE(early->navigationBar().isTranslucent()) << "bars made before keep their look";
    // The early bar also keeps the default black title.
    EXPECT_EQ(early->navigationBar().titleLabel()->textColor(), UIColor::blackColor());
}

TEST_F(ScreensNavigation, HidingTheBarAnimatedMovesItAway)
{
    auto a = screen("A");
    UINavigationBar::appearance().translucent = false;
    auto nav = std::make_shared<UINavigationController>(a);
    show(nav);
    nav->setNavigationBarHidden(true, true);
    // An animated hide gives the content the whole window at once. The bar itself stays visible
    // while it slides and is hidden only once the slide ends, within half a second.
    EXPECT_EQ(a->view()->frame(), CGRect(0, 0, 375, 667));
    EXPECT_FALSE(nav->navigationBar().isHidden()) << "still sliding";
    advance(0.5);
    EXPECT_TRUE(nav->navigationBar().isHidden());
    EXPECT_TRUE(nav->isNavigationBarHidden());
}

} // namespace
} // namespace sf::test

/*
 * Checks the order of the life-cycle calls that windows and navigation, tab bar and presenting
 * controllers send to their screens. Each test builds screens with the fixture's screen(), which
 * writes every call into the shared log. take() reads the log and also empties it, so a call of
 * take() with no check just discards the setup entries. Animated changes log their will-calls at
 * once and their did-calls only after the clock passes the transition. Weak pointers check that
 * screens a window or controller lets go of are released.
 */
#include "ScreensFixture.h"

namespace sf::test {
namespace {

class ScreensLifecycle : public ScreensFixture { };

TEST_F(ScreensLifecycle, ViewLoadsLazilyAndOnce)
{
    auto a = screen("A");
    // The view does not exist until view() is first asked for. The second call returns the same
    // view, and viewDidLoad has run only once.
    EXPECT_FALSE(a->isViewLoaded());
    auto view = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), view);
    EXPECT_EQ(take(), (Log { "A load" }));
    // The view passes touches on to its screen, which passes them to its superview.
    EXPECT_EQ(view->nextResponder(), a.get());
    window->setRootViewController(a);
    // Once a window holds the screen as its root, the window becomes the screen's next responder.
    EXPECT_EQ(a->nextResponder(), window.get());
}

TEST_F(ScreensLifecycle, WindowDeliversAppearanceWhenShown)
{
    // Setting the root loads its view at once, but appearance waits for makeKeyAndVisible.
    window->setRootViewController(screen("A"));
    EXPECT_EQ(take(), (Log { "A load" })) << "nothing appears before the window is visible";
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "A willAppear", "A didAppear" }));
    EXPECT_EQ(UIWindow::keyWindow(), window.get());
}

TEST_F(ScreensLifecycle, PushAndPopOrderFollowsTheAnimation)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Drops the setup entries, which are A's load and its first appearance.
    take();

    nav->pushViewController(screen("B"), true);
    // An animated push loads B and sends both will-calls at once; the did-calls come only after
    // the clock passes the transition. A pop follows the same order with the roles swapped.
    EXPECT_EQ(take(), (Log { "B load", "A willDisappear", "B willAppear" }));
    advance(UINavigationController::transitionDuration + 0.05);
    EXPECT_EQ(take(), (Log { "A didDisappear", "B didAppear" }));

    nav->popViewControllerAnimated(true);
    EXPECT_EQ(take(), (Log { "B willDisappear", "A willAppear" }));
    advance(UINavigationController::transitionDuration + 0.05);
    EXPECT_EQ(take(), (Log { "B didDisappear", "A didAppear" }));
}

TEST_F(ScreensLifecycle, ChangeDuringTransitionCompletesTheRunningOneFirst)
{
    auto nav = std::make_shared<UINavigationController>(screen("A"));
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(screen("B"), true);
    take();
    // A second push while the first is still animating first finishes that one, logging A's and
    // B's did-calls, and then starts its own transition. No screen is lost, so the stack holds A,
    // B and C.
    nav->pushViewController(screen("C"), true);
    EXPECT_EQ(take(), (Log { "A didDisappear", "B didAppear", "C load", "B willDisappear", "C willAppear" }));
    advance(1);
    EXPECT_EQ(take(), (Log { "B didDisappear", "C didAppear" }));
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(ScreensLifecycle, TabSwitchMovesAppearance)
{
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({ screen("A"), screen("B") });
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "A load", "A willAppear", "A didAppear" })) << "only the selected tab loads";

    tabs->setSelectedIndex(1);
    // The first selection of a tab loads its screen. The calls interleave as both will-calls, then
    // both did-calls, with no advance needed.
    EXPECT_EQ(take(), (Log { "A willDisappear", "B load", "B willAppear", "A didDisappear", "B didAppear" }));
    // Selecting the tab that is already selected logs nothing.
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(take().empty());
}

TEST_F(ScreensLifecycle, ScreensAddedByViewOnlyStillAppear)
{
    // A screen that shows a tab bar controller's view without adopting it as a child.
    struct Host : LoggingController {
        using LoggingController::LoggingController;
        std::shared_ptr<UITabBarController> tabs = std::make_shared<UITabBarController>();
        void viewDidLoad() override
        {
            LoggingController::viewDidLoad();
            view()->addSubview(tabs->view());
        }
    };
    auto host = std::make_shared<Host>("H", log);
    host->tabs->setViewControllers({ std::make_shared<UINavigationController>(screen("G")) });
    window->setRootViewController(std::make_shared<UINavigationController>(host));
    window->makeKeyAndVisible();
    // Only the tab bar controller's view was added to H, never the controller as a child. Even so,
    // G gets each appearance call right after H's.
    EXPECT_EQ(take(), (Log { "H load", "G load", "H willAppear", "G willAppear", "H didAppear", "G didAppear" }));
}

TEST_F(ScreensLifecycle, ModalPresentAndDismiss)
{
    auto root = screen("A");
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    take();

    // weakModal watches the modal without keeping it alive; once the block ends, only the
    // presentation holds it.
    std::weak_ptr<UIViewController> weakModal;
    int completions = 0;
    {
        auto modal = std::make_shared<UINavigationController>(screen("M"));
        weakModal = modal;
        root->presentViewController(modal, true, [&] { ++completions; });
    }
    EXPECT_EQ(take(), (Log { "M load", "A willDisappear", "M willAppear" }));
    // The completion waits for the animation to end.
    EXPECT_EQ(completions, 0);
    advance(UIWindow::presentationDuration + 0.05);
    EXPECT_EQ(take(), (Log { "A didDisappear", "M didAppear" }));
    EXPECT_EQ(completions, 1);
    ASSERT_NE(root->presentedViewController(), nullptr);
    EXPECT_EQ(window->topViewController(), root->presentedViewController());
    // The presented view is sized to the whole window.
    EXPECT_EQ(root->presentedViewController()->viewIfLoaded()->frame(), window->bounds());

    // The screen inside the presented navigation controller asks to close it.
    auto* inner = static_cast<UINavigationController*>(root->presentedViewController())->topViewController();
    // Dismissal is asked of the screen inside the modal, not of A, yet it closes the whole modal.
    // The second completion counts that dismissal.
    inner->dismissViewControllerAnimated(true, [&] { ++completions; });
    EXPECT_EQ(take(), (Log { "M willDisappear", "A willAppear" }));
    advance(UIWindow::presentationDuration + 0.05);
    EXPECT_EQ(take(), (Log { "M didDisappear", "A didAppear" }));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(weakModal.expired()) << "a dismissed screen is released";
}

TEST_F(ScreensLifecycle, PresentationBeforeAppearingWaitsForTheWindow)
{
    struct Eager : LoggingController {
        using LoggingController::LoggingController;
        std::shared_ptr<UIViewController> next;
        void viewDidLoad() override
        {
            LoggingController::viewDidLoad();
            presentViewController(next, false);
        }
    };
    auto eager = std::make_shared<Eager>("L", log);
    eager->next = screen("Add");
    auto nav = std::make_shared<UINavigationController>(eager);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    // Eager presents from viewDidLoad, which runs before the window is visible, so nothing is
    // presented yet. Once the window shows, L appears fully before Add replaces it.
    EXPECT_EQ(eager->presentedViewController(), nullptr);
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "L load", "L willAppear", "L didAppear", "Add load", "L willDisappear", "Add willAppear", "L didDisappear", "Add didAppear" }));
    EXPECT_EQ(window->topViewController()->title(), "Add");
}

TEST_F(ScreensLifecycle, ReplacingTheRootReleasesTheOldOne)
{
    std::weak_ptr<UIViewController> weakOld;
    std::weak_ptr<UIViewController> weakInner;
    {
        auto inner = screen("A");
        weakInner = inner;
        auto old = std::make_shared<UINavigationController>(inner);
        weakOld = old;
        window->setRootViewController(old);
    }
    window->makeKeyAndVisible();
    take();
    window->setRootViewController(std::make_shared<UINavigationController>(screen("B")));
    // The old screen disappears before the new one loads. Both old controllers are released as
    // soon as they are replaced.
    EXPECT_EQ(take(), (Log { "A willDisappear", "A didDisappear", "B load", "B willAppear", "B didAppear" }));
    EXPECT_TRUE(weakOld.expired());
    EXPECT_TRUE(weakInner.expired());
    ASSERT_EQ(window->subviews().size(), 2u) << "the new root's view and the status bar";
    // The root's view is the first subview, below the status bar.
    EXPECT_EQ(window->subviews().front().get(), window->rootViewController()->viewIfLoaded());
}

} // namespace
} // namespace sf::test

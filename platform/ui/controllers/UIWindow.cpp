/*
 * Keeps a root screen, the screens it presents modally, overlay views and a status bar as the
 * window's own subviews, ordered bottom to top, with every screen view inserted through
 * insertContentView so overlays and the status bar stay above it. Presentation links controllers
 * through m_presented and m_presenting, brackets each change with begin/end appearance transitions
 * and hides the presenter's view while covered. Root changes send appearance calls only once
 * m_visible is set, and makeKeyAndVisible sends the root's appearance itself. Touches and wheel
 * events are dropped until the window is visible, and rendering always lays out before drawing.
 */
#include "ui/controllers/UIWindow.h"

#include <algorithm>

#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/DamageRegion.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace sf {

namespace {

// Height in points of the status bar strip across the top of the window.
constexpr CGFloat statusBarHeight = 20;

UIColor statusTextColor(const UIViewController* front)
{
    // The front screen's own preference wins; with no front screen or no preference the
    // application's style decides, and only LightContent gives white text.
    auto preferred = front ? front->preferredStatusBarStyle() : std::nullopt;
    return preferred.value_or(UIApplication::sharedApplication().statusBarStyle()) == UIStatusBarStyle::LightContent
        ? UIColor::whiteColor()
        : UIColor::blackColor();
}

} // namespace

UIWindow::UIWindow()
    : UIWindow(UIScreen::mainScreen().bounds())
{
}

UIWindow::UIWindow(const CGRect& frame)
    : UIView(frame)
{
    // Stays hidden, and ignores input, until makeKeyAndVisible.
    setHidden(true);
    buildStatusBar();
}

UIWindow::~UIWindow() = default;

void UIWindow::buildStatusBar()
{
    // Width comes from the frame at construction; the flexible-width mask keeps it matching later
    // resizes.
    m_statusBar = std::make_shared<UIView>(CGRect { 0, 0, frame().size.width, statusBarHeight });
    m_statusBar->setUserInteractionEnabled(false);
    m_statusBar->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_statusLabel = std::make_shared<UILabel>(m_statusBar->bounds());
    m_statusLabel->setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    m_statusLabel->setTextAlignment(NSTextAlignment::Center);
    m_statusLabel->setFont(UIFont::boldSystemFontOfSize(12));
    m_statusLabel->setText("9:41");
    m_statusBar->addSubview(m_statusLabel);
    // Added last, so it is the topmost subview; every later insertion goes below it.
    addSubview(m_statusBar);
    // No screen views exist yet, so the colour follows the application's style here.
    statusBarSettingsChanged();
}

void UIWindow::statusBarSettingsChanged()
{
    m_statusLabel->setTextColor(statusTextColor(frontScreen()));
    m_statusBar->setHidden(UIApplication::sharedApplication().isStatusBarHidden());
}

UIViewController* UIWindow::frontScreen() const
{
    // By the views rather than the presentation chain: a screen may present from a controller
    // whose view another screen merely hosts.
    const auto& views = subviews();
    // From the last subview backward, so the frontmost view with a controller wins; the status bar
    // and overlays have none and are skipped.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (auto* screen = dynamic_cast<UIViewController*>((*it)->viewController()))
            return screen;
    }
    return nullptr;
}

UILabel& UIWindow::statusBarLabel() const
{
    return *m_statusLabel;
}

void UIWindow::insertContentView(const std::shared_ptr<UIView>& view)
{
    // Below the first overlay still shown, else below the status bar.
    const UIView* below = m_statusBar.get();
    // Overlays are inserted above earlier ones, so the first live entry still attached here is the
    // lowest overlay; expired or detached entries are passed over.
    for (auto& weak : m_overlays) {
        if (auto overlay = weak.lock(); overlay && overlay->superview() == this) {
            below = overlay.get();
            break;
        }
    }
    insertSubviewBelow(view, below);
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller)
{
    // Setting the same controller again sends no appearance calls and changes nothing.
    if (m_root == controller)
        return;
    // The old root is held locally until the end, so it stays alive through its own disappearance
    // calls.
    auto old = std::move(m_root);
    m_root = std::move(controller);
    if (old) {
        // Presented screens go first, before the old root's view leaves the window.
        releasePresentedScreens(*old);
        // Before the window is visible no appearance calls are sent; makeKeyAndVisible sends the
        // new root's later.
        if (m_visible)
            old->beginAppearanceTransition(false, false);
        // Only removed if it is still a subview of this window.
        if (auto* view = old->viewIfLoaded(); view && view->superview() == this)
            view->removeFromSuperview();
        if (m_visible)
            old->endAppearanceTransition();
    }
    if (m_root) {
        auto view = m_root->view();
        // Fills the window and resizes with it.
        view->setFrame(bounds());
        view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        if (m_visible)
            m_root->beginAppearanceTransition(true, false);
        insertContentView(view);
        if (m_visible)
            m_root->endAppearanceTransition();
    }
    // The front screen may have changed, so the status text colour is recomputed.
    statusBarSettingsChanged();
    setNeedsDisplay();
    // `old` goes here: the window no longer keeps the previous screen alive.
}

void UIWindow::releasePresentedScreens(UIViewController& presenter)
{
    std::vector<std::shared_ptr<UIViewController>> chain;
    // Collected from the presenter's direct presentation upward, so back() is the topmost screen.
    for (auto next = presenter.m_presented; next; next = next->m_presented)
        chain.push_back(next);
    if (chain.empty())
        return;
    // Only the topmost one is on screen; the ones below it already disappeared.
    auto& top = chain.back();
    if (m_visible)
        top->beginAppearanceTransition(false, false);
    for (auto& controller : chain) {
        if (auto* view = controller->viewIfLoaded(); view && view->superview() == this)
            view->removeFromSuperview();
        // Each link is cut; the chain vector keeps the controllers alive until this method
        // returns.
        controller->m_presenting = nullptr;
        controller->m_presented.reset();
    }
    presenter.m_presented.reset();
    // Undoes the hiding done when the presenter was covered.
    if (auto* presenterView = presenter.viewIfLoaded())
        presenterView->setHidden(false);
    if (m_visible)
        top->endAppearanceTransition();
}

void UIWindow::makeKeyWindow()
{
    UIApplication::sharedApplication().setKeyWindow(sharedFrom(this));
}

void UIWindow::makeKeyAndVisible()
{
    makeKeyWindow();
    // A repeated call only makes the window key again; the root's appearance is sent once.
    if (m_visible)
        return;
    m_visible = true;
    setHidden(false);
    statusBarSettingsChanged();
    if (m_root) {
        // Not animated, so the end follows the begin at once.
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication().keyWindow() == this;
}

UIWindow* UIWindow::keyWindow()
{
    return UIApplication::sharedApplication().keyWindow();
}

void UIWindow::sendTouch(UITouchPhase phase, CGPoint point)
{
    // A hidden window drops touches entirely.
    if (!m_visible)
        return;
    dispatchTouch(sharedView(), phase, point);
}

bool UIWindow::sendWheel(const UIWheelEvent& event)
{
    // False tells the caller the step was not handled.
    if (!m_visible)
        return false;
    return dispatchWheel(sharedView(), event);
}

void UIWindow::addOverlayView(const std::shared_ptr<UIView>& view)
{
    if (!view)
        return;
    // Dead entries are pruned on each add so the list does not grow with released overlays.
    std::erase_if(m_overlays, [](const auto& weak) { return weak.expired(); });
    m_overlays.push_back(view);
    view->setFrame(bounds());
    // Right under the status bar, so above every earlier overlay and every screen.
    insertSubviewBelow(view, m_statusBar.get());
}

void UIWindow::removeOverlayView(const UIView* view)
{
    // Drops the matching entry and any expired ones even if the view is no longer a subview.
    std::erase_if(m_overlays, [view](const auto& weak) { return weak.expired() || weak.lock().get() == view; });
    for (auto& sub : subviews()) {
        if (sub.get() == view) {
            sub->removeFromSuperview();
            // Stops at once, since removal changes the subviews being iterated.
            break;
        }
    }
}

UIViewController* UIWindow::topViewController() const
{
    UIViewController* top = m_root.get();
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

void UIWindow::presentModal(UIViewController& presenter, std::shared_ptr<UIViewController> controller, bool animated,
    std::function<void()> completion)
{
    // Links are set before the view is inserted, so frontScreen and topViewController see the new
    // screen.
    presenter.m_presented = controller;
    controller->m_presenting = &presenter;
    auto view = controller->view();
    const CGRect target = bounds();
    // Animated presentation starts one window height below; with bounds 320x480 the view starts at
    // y 480 and slides to 0.
    view->setFrame(animated ? target.offsetBy(0, target.size.height) : target);
    // Both begin now and end together in finish, after the slide.
    presenter.beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    insertContentView(view);
    // The new view is now the frontmost screen view, so the status colour follows it.
    statusBarSettingsChanged();

    // Weak captures so the pending animation keeps neither controller alive; a released one simply
    // gets no end call.
    std::weak_ptr<UIViewController> weakPresenter = presenter.sharedController();
    std::weak_ptr<UIViewController> weakPresented = controller;
    auto finish = [weakPresenter, weakPresented, completion = std::move(completion)](bool) {
        // The presenter's views stay in the tree, hidden, so dismissal can bring them back.
        if (auto presenterPtr = weakPresenter.lock()) {
            if (auto* presenterView = presenterPtr->viewIfLoaded())
                presenterView->setHidden(true);
            presenterPtr->endAppearanceTransition();
        }
        if (auto presented = weakPresented.lock())
            presented->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!animated) {
        // Without animation finish runs synchronously, before this method returns.
        finish(true);
        return;
    }
    UIView::animateWithDuration(
        presentationDuration, [view, target] { view->setFrame(target); }, std::move(finish));
}

void UIWindow::dismissModal(UIViewController& presenter, bool animated, std::function<void()> completion)
{
    // Everything stacked above the presenter goes; the topmost one is seen leaving.
    std::vector<std::shared_ptr<UIViewController>> chain;
    for (auto next = presenter.m_presented; next; next = next->m_presented)
        chain.push_back(next);
    if (chain.empty())
        return;
    auto top = chain.back();
    top->beginAppearanceTransition(false, animated);
    presenter.beginAppearanceTransition(true, animated);
    // Unhidden at the start so the presenter shows beneath the top view as it slides away.
    if (auto* presenterView = presenter.viewIfLoaded())
        presenterView->setHidden(false);
    // Every screen but the top leaves at once; the top's view is removed in finish.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        if (auto* middle = chain[i]->viewIfLoaded())
            middle->removeFromSuperview();

    std::weak_ptr<UIViewController> weakPresenter = presenter.sharedController();
    std::weak_ptr<UIView> weakWindow = sharedView();
    // The chain is captured by value, keeping all its controllers alive until finish runs.
    auto finish = [weakPresenter, weakWindow, chain, completion = std::move(completion)](bool) {
        const auto& leaving = chain.back();
        if (auto* leavingView = leaving->viewIfLoaded())
            leavingView->removeFromSuperview();
        for (auto& controller : chain) {
            controller->m_presenting = nullptr;
            controller->m_presented.reset();
        }
        auto presenterPtr = weakPresenter.lock();
        // Only cleared if the presenter still points at this chain, so a presentation made in
        // between is kept.
        if (presenterPtr && presenterPtr->m_presented == chain.front())
            presenterPtr->m_presented.reset();
        leaving->endAppearanceTransition();
        if (presenterPtr)
            presenterPtr->endAppearanceTransition();
        if (auto window = weakWindow.lock())
            window->asWindow()->statusBarSettingsChanged();
        if (completion)
            completion();
    };
    auto view = top->view();
    if (!animated) {
        finish(true);
        return;
    }
    // Slides down by one window height from where the view is now.
    const CGRect away = view->frame().offsetBy(0, bounds().size.height);
    UIView::animateWithDuration(
        presentationDuration, [view, away] { view->setFrame(away); }, std::move(finish));
}

bool UIWindow::renderIfNeeded(UIRenderer& renderer)
{
    // Layout first so the drawn frames are current.
    layoutIfNeeded();
    return renderer.renderIfNeeded(*this);
}

bool UIWindow::renderIfNeeded(CGContext& context)
{
    layoutIfNeeded();
    // Nothing marked for display in the tree means nothing is drawn and false is returned.
    if (!needsDisplayInTree())
        return false;
    // Measures the tree for later partial frames; this context draws all of it.
    DamageRegion unused;
    collectDamage(unused, bounds());
    drawHierarchy(context);
    return true;
}

} // namespace sf

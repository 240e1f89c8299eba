/*
 * Runs a stack of view controllers shown one at a time under a navigation bar. Push, pop and
 * setViewControllers each build a new stack and go through replaceStack. It ends any unfinished
 * transition, adopts new children and hands the bar matching items. When the view is loaded and
 * the top changes, it inserts the new top's view and slides both views. finishTransition removes
 * the old view, settles frames, ends appearance calls and detaches removed children.
 * contentFrameFor gives the space the bar and a tab bar leave, and a pan from the left edge can
 * pop the top screen.
 */
#include "ui/controllers/UINavigationController.h"

#include <algorithm>

#include "ui/controllers/UITabBarController.h"
#include "ui/graphics/UIScreen.h"

namespace sf {

namespace {

bool contains(const std::vector<std::shared_ptr<UIViewController>>& list, const UIViewController* controller)
{
    return std::any_of(list.begin(), list.end(), [controller](const auto& c) { return c.get() == controller; });
}

// A pan that only starts at the left edge of its view, and only when its owner allows it.
class EdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
    explicit EdgePanGestureRecognizer(std::function<bool()> allowed)
        : m_allowed(std::move(allowed))
    {
    }

    void touchesBegan(const UITouchSet& touches, UIEvent& event) override
    {
        UIPanGestureRecognizer::touchesBegan(touches, event);
        if (touches.empty())
            return;
        const CGPoint start = touches.front()->locationInView(view());
        // A touch that starts more than edgeWidth from the left, or while popping is not allowed,
        // makes the pan fail at once.
        if (start.x > UINavigationController::edgeWidth || !m_allowed())
            setState(UIGestureRecognizerState::Failed);
    }
    std::string className() const override { return "UIScreenEdgePanGestureRecognizer"; }

private:
    std::function<bool()> m_allowed;
};

} // namespace

// Tracks one push or pop in flight: the old and new tops, the children to detach when it ends,
// whether appearance calls were begun, and a serial that ties the animation's completion to this
// transition.
struct UINavigationController::Transition {
    std::shared_ptr<UIViewController> from;
    std::shared_ptr<UIViewController> to;
    std::vector<std::shared_ptr<UIViewController>> removed;
    bool deliversAppearance { false };
    unsigned serial { 0 };
};

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const std::shared_ptr<UIViewController>& root)
{
    if (!root)
        return;
    m_stack.push_back(root);
    addChildViewController(root);
}

UINavigationController::~UINavigationController() = default;

UINavigationBar& UINavigationController::navigationBar()
{
    // Loading the view creates m_bar in loadView before it is returned.
    view();
    return *m_bar;
}

const UITabBarItemPtr& UINavigationController::tabBarItem()
{
    // Without a tab item of its own, the tab shows the root controller's item.
    if (!hasOwnTabBarItem() && !m_stack.empty())
        return m_stack.front()->tabBarItem();
    return UIViewController::tabBarItem();
}

UIViewController* UINavigationController::visibleViewController() const
{
    auto* top = topViewController();
    // A presented controller counts as visible in place of the top one.
    if (auto* presented = presentedViewController())
        return presented;
    return top;
}

void UINavigationController::loadView()
{
    UIViewController::loadView();
    auto container = viewIfLoaded()->sharedView();
    const CGFloat width = container->bounds().size.width;
    m_bar = std::make_shared<UINavigationBar>(CGRect { 0, 0, width, UINavigationBar::height });
    auto weakSelf = weakFrom(this);
    m_bar->onBack = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->popViewControllerAnimated(true);
    };
    container->addSubview(m_bar);

    m_popGesture = std::make_shared<EdgePanGestureRecognizer>([weakSelf] {
        auto self = weakSelf.lock();
        // The edge pan may start only with more than one screen and no transition running.
        return self && self->m_stack.size() > 1 && !self->isTransitioning();
    });
    m_popGesture->addTarget(this, &UINavigationController::handlePopGesture);
    container->addGestureRecognizer(m_popGesture);

    std::vector<UINavigationItemPtr> items;
    for (auto& c : m_stack)
        items.push_back(c->navigationItemPtr());
    m_bar->setItems(std::move(items));
    layoutBar();
    if (auto* top = topViewController()) {
        auto topView = top->view();
        topView->setFrame(contentFrameFor(*top));
        // The top view goes below the bar, so the bar stays in front.
        container->insertSubviewBelow(topView, m_bar.get());
    }
}

CGRect UINavigationController::contentFrameFor(const UIViewController& controller) const
{
    const CGRect area = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
    CGFloat top = 0;
    CGFloat bottom = area.size.height;
    const bool extendsTop = controller.edgesForExtendedLayout() & UIRectEdgeTop;
    // Content starts under the bar unless the bar is hidden, or is translucent while the
    // controller extends under the top edge. An opaque bar starts content at y = 64.
    if (!m_barHidden && m_bar && !(m_bar->isTranslucent() && extendsTop))
        top = UINavigationBar::height;
    if (auto* tabs = tabBarController(); tabs && !tabs->isTabBarHidden()) {
        const bool extendsBottom = controller.edgesForExtendedLayout() & UIRectEdgeBottom;
        // A shown tab bar takes its height from the bottom by the same rule.
        if (!(tabs->tabBar().isTranslucent() && extendsBottom))
            bottom -= UITabBar::height;
    }
    // Height is clamped at zero when the bars leave no room.
    return { 0, top, area.size.width, std::max<CGFloat>(0, bottom - top) };
}

std::vector<UIViewController*> UINavigationController::childrenForAppearance() const
{
    auto* top = topViewController();
    // Appearance is passed on only to a top controller whose view is actually in this container.
    if (top && top->viewIfLoaded() && viewIfLoaded() && top->viewIfLoaded()->superview() == viewIfLoaded())
        return { top };
    return {};
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated)
{
    // A null controller, one already in the stack, or one with another parent is ignored.
    if (!controller || contains(m_stack, controller.get()) || controller->parentViewController())
        return;
    auto stack = m_stack;
    stack.push_back(controller);
    replaceStack(std::move(stack), animated, true);
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = m_stack.back();
    auto stack = m_stack;
    stack.pop_back();
    replaceStack(std::move(stack), animated, false);
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    if (m_stack.empty())
        return {};
    return popToViewController(m_stack.front().get(), animated);
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(const UIViewController* controller,
    bool animated)
{
    auto it = std::find_if(m_stack.begin(), m_stack.end(), [controller](const auto& c) { return c.get() == controller; });
    // Nothing is popped when the controller is not in the stack or is already on top.
    if (it == m_stack.end() || it + 1 == m_stack.end())
        return {};
    // Returned bottom first, in stack order.
    std::vector<std::shared_ptr<UIViewController>> popped(it + 1, m_stack.end());
    replaceStack({ m_stack.begin(), it + 1 }, animated, false);
    return popped;
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated)
{
    // Null entries are dropped; a list left empty changes nothing.
    std::erase_if(controllers, [](const auto& c) { return !c; });
    if (controllers.empty())
        return;
    // The change slides in as a push only when the new top is not already in the stack; returning
    // to a controller already there animates as a pop.
    const bool forward = !contains(m_stack, controllers.back().get());
    replaceStack(std::move(controllers), animated, forward);
}

void UINavigationController::replaceStack(std::vector<std::shared_ptr<UIViewController>> stack, bool animated, bool forward)
{
    // A transition still in flight is finished first, so its views and removed children are
    // settled before the stacks are compared.
    finishTransition();
    auto oldTop = m_stack.empty() ? nullptr : m_stack.back();
    std::vector<std::shared_ptr<UIViewController>> removed;
    // Controllers in the old stack but not the new one are detached only when the transition ends.
    for (auto& c : m_stack)
        if (!contains(stack, c.get()))
            removed.push_back(c);
    for (auto& c : stack) {
        if (!contains(m_stack, c.get())) {
            addChildViewController(c);
            c->didMoveToParentViewController(this);
        }
    }
    m_stack = std::move(stack);
    auto newTop = m_stack.back();

    auto* container = viewIfLoaded();
    // With no view, or with the same top, there is nothing to slide: removed children leave at
    // once and only the bar's items are refreshed.
    if (!container || oldTop == newTop) {
        for (auto& c : removed)
            c->removeFromParentViewController();
        if (container) {
            std::vector<UINavigationItemPtr> items;
            for (auto& c : m_stack)
                items.push_back(c->navigationItemPtr());
            m_bar->setItems(std::move(items));
        }
        return;
    }

    std::vector<UINavigationItemPtr> items;
    for (auto& c : m_stack)
        items.push_back(c->navigationItemPtr());
    m_bar->setItems(std::move(items));
    // The tab bar is shown or hidden for the new stack before contentFrameFor reads it below.
    updateBottomBar();

    // The serial is shared by all navigation controllers and only grows, so the completion of an
    // older animation does not match a newer transition.
    static unsigned serial = 0;
    m_transition = std::make_unique<Transition>();
    m_transition->from = oldTop;
    m_transition->to = newTop;
    m_transition->removed = std::move(removed);
    // Appearance calls are made only when the container is on screen.
    m_transition->deliversAppearance = isOnScreen();
    m_transition->serial = ++serial;

    const CGRect target = contentFrameFor(*newTop);
    auto newView = newTop->view();
    UIView* oldView = oldTop ? oldTop->viewIfLoaded() : nullptr;
    const bool oldShown = oldView && oldView->superview() == container;
    // A push, or a first display, puts the new view just under the bar, over the old one. A pop
    // puts it under the old view, which then slides away on top.
    if (forward || !oldShown)
        container->insertSubviewBelow(newView, m_bar.get());
    else
        container->insertSubviewBelow(newView, oldView);
    newView->setFrame(target);

    if (m_transition->deliversAppearance) {
        if (oldTop)
            oldTop->beginAppearanceTransition(false, animated);
        newTop->beginAppearanceTransition(true, animated);
    }
    // An unanimated change, or an old view not in the container, ends at once with no slide.
    if (!animated || !oldShown) {
        finishTransition();
        return;
    }
    const CGFloat width = container->bounds().size.width;
    auto oldPtr = oldView->sharedView();
    // A push starts the new view one full width to the right while the old view moves a third
    // left; a pop does the reverse. At width 375, a push starts the new view at x = 375 and moves
    // the old one to x = -125.
    newView->setFrame(target.offsetBy(forward ? width : -width / 3, 0));
    auto weakSelf = weakFrom(this);
    const unsigned id = m_transition->serial;
    UIView::animateWithDuration(
        transitionDuration, [=] {
        newView->setFrame(target);
        oldPtr->setFrame(oldPtr->frame().offsetBy(forward ? -width / 3 : width, 0)); }, [weakSelf, id](bool) {
        auto self = weakSelf.lock();
        // Only the transition this animation started is finished; a later one has already replaced
        // m_transition with a new serial.
        if (self && self->m_transition && self->m_transition->serial == id)
            self->finishTransition(); });
}

void UINavigationController::finishTransition()
{
    // Moving it out first makes a second call do nothing, so whichever of replaceStack or the
    // completion runs first does the work.
    auto transition = std::move(m_transition);
    if (!transition)
        return;
    if (transition->from) {
        // The old view is removed only if it is still in this container, then given its resting
        // frame for when it is shown again.
        if (auto* oldView = transition->from->viewIfLoaded(); oldView && oldView->superview() == viewIfLoaded()) {
            oldView->removeFromSuperview();
            oldView->setFrame(contentFrameFor(*transition->from));
        }
    }
    if (auto* newView = transition->to->viewIfLoaded())
        newView->setFrame(contentFrameFor(*transition->to));
    // These end calls pair with the begin calls made in replaceStack.
    if (transition->deliversAppearance) {
        if (transition->from)
            transition->from->endAppearanceTransition();
        transition->to->endAppearanceTransition();
    }
    // Removed children are detached only now, after their views are off screen.
    for (auto& c : transition->removed)
        c->removeFromParentViewController();
}

void UINavigationController::updateBottomBar()
{
    auto* tabs = tabBarController();
    // Only the navigation controller in the selected tab may change the tab bar.
    if (!tabs || tabs->selectedViewController() != this)
        return;
    tabs->setTabBarHidden(hidesBottomBar());
}

bool UINavigationController::hidesBottomBar() const
{
    // The root never hides the tab bar; any controller pushed above it with
    // hidesBottomBarWhenPushed does. The min keeps begin() + 1 valid on an empty stack.
    return std::any_of(m_stack.begin() + std::min<std::size_t>(1, m_stack.size()), m_stack.end(),
        [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    // With no view, only the flag is stored; loadView's layoutBar applies it.
    if (!viewIfLoaded())
        return;
    if (!animated) {
        layoutBar();
        return;
    }
    const CGRect shown { 0, 0, viewIfLoaded()->bounds().size.width, UINavigationBar::height };
    auto bar = m_bar;
    auto* top = topViewController();
    auto topView = top && top->viewIfLoaded() ? top->viewIfLoaded()->sharedView() : nullptr;
    // Computed after m_barHidden changes, so the frame already reflects the new bar state.
    const CGRect topFrame = top ? contentFrameFor(*top) : CGRect {};
    // The bar stays visible while it slides either way; the completion hides it according to
    // whatever m_barHidden is by then.
    bar->setHidden(false);
    bar->setFrame(hidden ? shown : shown.offsetBy(0, -shown.size.height));
    auto weakSelf = weakFrom(this);
    UIView::animateWithDuration(
        0.25, [=] {
        bar->setFrame(hidden ? shown.offsetBy(0, -shown.size.height) : shown);
        if (topView)
            topView->setFrame(topFrame); }, [weakSelf](bool) {
        if (auto self = weakSelf.lock())
            self->m_bar->setHidden(self->m_barHidden); });
}

void UINavigationController::layoutBar()
{
    auto* container = viewIfLoaded();
    if (!container || !m_bar)
        return;
    m_bar->setFrame({ 0, 0, container->bounds().size.width, UINavigationBar::height });
    m_bar->setHidden(m_barHidden);
    // During a transition the frames belong to the animation, and finishTransition settles them.
    if (auto* top = topViewController(); top && top->viewIfLoaded() && !isTransitioning())
        top->viewIfLoaded()->setFrame(contentFrameFor(*top));
}

void UINavigationController::handlePopGesture(UIPanGestureRecognizer* recognizer)
{
    // Only the lift of the finger decides; the top view does not follow the finger during the pan.
    if (!recognizer || recognizer->state() != UIGestureRecognizerState::Ended)
        return;
    const CGFloat width = viewIfLoaded() ? viewIfLoaded()->bounds().size.width : 375;
    // Example: on a 375-point width, a 100-point drag keeps the screen unless it is flung faster
    // than 500 points per second.
    const CGPoint moved = recognizer->translationInView(viewIfLoaded());
    const CGPoint speed = recognizer->velocityInView(viewIfLoaded());
    // Past a third of the width, or flung to the right, the top screen goes.
    if (moved.x > width / 3 || speed.x > 500)
        popViewControllerAnimated(true);
}

} // namespace sf

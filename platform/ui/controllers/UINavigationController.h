#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UIViewController.h"
#include "ui/gestures/UIPanGestureRecognizer.h"

namespace sf {

// A stack of screens under a navigation bar. Push and pop slide the screens on the run loop's
// clock and finish in the animation's completion; a change asked for while one runs first
// completes the running one. A pan from the left edge pops when the interactive pop gesture
// is enabled. A pushed screen that hides the bottom bar hides the tab bar while it is in the stack.
class UINavigationController : public UIViewController {
public:
    static constexpr double transitionDuration = 0.35;
    static constexpr CGFloat edgeWidth = 20;

    UINavigationController();
    explicit UINavigationController(const std::shared_ptr<UIViewController>& root);
    ~UINavigationController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_stack; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    UIViewController* topViewController() const { return m_stack.empty() ? nullptr : m_stack.back().get(); }
    // The top screen, or what it presents.
    UIViewController* visibleViewController() const;

    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const UIViewController* controller, bool animated);
    bool isTransitioning() const { return m_transition != nullptr; }

    UINavigationBar& navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden) { setNavigationBarHidden(hidden, false); }
    void setNavigationBarHidden(bool hidden, bool animated);
    // Recognises only from the left edge, and only with more than one screen.
    UIGestureRecognizer* interactivePopGestureRecognizer()
    {
        view();
        return m_popGesture.get();
    }

    // True while a pushed screen in the stack hides the tab bar.
    bool hidesBottomBar() const;
    // The frame a screen's view gets inside this controller's view.
    CGRect contentFrameFor(const UIViewController& controller) const;

    // The root screen's tab item, unless this controller was given its own.
    const UITabBarItemPtr& tabBarItem() override;

    void loadView() override;
    std::string className() const override { return "UINavigationController"; }

protected:
    std::vector<UIViewController*> childrenForAppearance() const override;

private:
    struct Transition;

    void replaceStack(std::vector<std::shared_ptr<UIViewController>> stack, bool animated, bool forward);
    void finishTransition();
    void layoutBar();
    void updateBottomBar();
    void handlePopGesture(UIPanGestureRecognizer* recognizer);

    std::vector<std::shared_ptr<UIViewController>> m_stack;
    std::shared_ptr<UINavigationBar> m_bar;
    std::shared_ptr<UIPanGestureRecognizer> m_popGesture;
    std::unique_ptr<Transition> m_transition;
    bool m_barHidden { false };
};

} // namespace sf

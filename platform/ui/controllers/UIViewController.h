#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UINavigationItem.h"
#include "ui/controllers/UITabBarItem.h"
#include "ui/view/UIResponder.h"
#include "ui/view/UIView.h"

namespace sf {

class UINavigationController;
class UITabBarController;
class UIWindow;

enum UIRectEdge : unsigned {
    UIRectEdgeNone = 0,
    UIRectEdgeTop = 1u << 0,
    UIRectEdgeLeft = 1u << 1,
    UIRectEdgeBottom = 1u << 2,
    UIRectEdgeRight = 1u << 3,
    UIRectEdgeAll = 0xFu,
};

// One screen: owns a root view that it builds on first use, takes part in the responder chain
// after that view, and receives the appearance calls from whatever puts it on screen (a
// window, a container or a modal presentation). Controllers live in shared_ptrs; a parent holds
// its children strongly and a child knows its parent by a raw pointer the parent clears.
class UIViewController : public UIResponder {
public:
    enum class AppearState { Disappeared,
        Appearing,
        Appeared,
        Disappearing };

    UIViewController();
    ~UIViewController() override;

    // The root view, built by loadView() and viewDidLoad() on first use.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return m_view != nullptr; }
    UIView* viewIfLoaded() const { return m_view.get(); }
    void loadViewIfNeeded() { view(); }

    // Overridables, in the platform's order.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { }
    virtual void viewDidAppear(bool animated) { }
    virtual void viewWillDisappear(bool animated) { }
    virtual void viewDidDisappear(bool animated) { }
    virtual void didReceiveMemoryWarning() { }
    // A screen on top whose bar would hide the status text asks for its own style; none
    // keeps the application's.
    virtual std::optional<UIStatusBarStyle> preferredStatusBarStyle() const { return std::nullopt; }

    // Setting the title also titles the navigation item and an existing tab item.
    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    UINavigationItem& navigationItem() const { return *m_navigationItem; }
    const UINavigationItemPtr& navigationItemPtr() const { return m_navigationItem; }
    // Made on first use, titled with the screen's title.
    virtual const UITabBarItemPtr& tabBarItem();
    void setTabBarItem(UITabBarItemPtr item);

    // Containment.
    UIViewController* parentViewController() const { return m_parent; }
    const std::vector<std::shared_ptr<UIViewController>>& childViewControllers() const { return m_children; }
    void addChildViewController(const std::shared_ptr<UIViewController>& child);
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(UIViewController* parent) { }
    virtual void didMoveToParentViewController(UIViewController* parent) { }
    // The nearest navigation or tab bar controller above this screen.
    UINavigationController* navigationController() const;
    UITabBarController* tabBarController() const;

    // Modal screens, hosted by the window above everything else. A presentation asked for
    // before this screen is in a window waits until it has appeared.
    void presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
        std::function<void()> completion = {});
    // Dismisses what this screen presents, or else this screen itself when it was presented.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    UIViewController* presentedViewController() const;
    UIViewController* presentingViewController() const;

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }
    unsigned edgesForExtendedLayout() const { return m_edgesForExtendedLayout; }
    void setEdgesForExtendedLayout(unsigned edges) { m_edgesForExtendedLayout = edges; }
    bool automaticallyAdjustsScrollViewInsets() const { return m_adjustsScrollViewInsets; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { m_adjustsScrollViewInsets = adjusts; }

    // Appearance calls: containers and the window bracket every change of what is on screen
    // with these; repeated calls in the same direction are ignored. They reach the screens
    // shown inside this one as well.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    AppearState appearState() const { return m_appearState; }
    bool isOnScreen() const { return m_appearState == AppearState::Appeared || m_appearState == AppearState::Appearing; }

    UIResponder* nextResponder() const override;
    std::shared_ptr<UIViewController> sharedController();
    virtual std::string className() const { return "UIViewController"; }

protected:
    bool hasOwnTabBarItem() const { return m_tabBarItem != nullptr; }
    // The screens whose appearance follows this one's: by default those whose root views sit
    // inside this view (children and screens added by view only). Containers name their visible child.
    virtual std::vector<UIViewController*> childrenForAppearance() const;

private:
    friend class UIWindow;

    UIViewController* presentationRoot();
    void runPendingPresentation();

    std::shared_ptr<UIView> m_view;
    bool m_loading { false };
    std::string m_title;
    UINavigationItemPtr m_navigationItem;
    UITabBarItemPtr m_tabBarItem;

    UIViewController* m_parent { nullptr };
    std::vector<std::shared_ptr<UIViewController>> m_children;

    // The presented screen is held strongly by its presenter until dismissed.
    std::shared_ptr<UIViewController> m_presented;
    UIViewController* m_presenting { nullptr };
    struct PendingPresentation {
        std::shared_ptr<UIViewController> controller;
        bool animated { false };
        std::function<void()> completion;
    };
    std::vector<PendingPresentation> m_pending;

    bool m_hidesBottomBarWhenPushed { false };
    unsigned m_edgesForExtendedLayout { UIRectEdgeAll };
    bool m_adjustsScrollViewInsets { true };

    AppearState m_appearState { AppearState::Disappeared };
    bool m_transitionAnimated { false };
    std::vector<std::weak_ptr<UIResponder>> m_forwarded;
};

using UIViewControllerPtr = std::shared_ptr<UIViewController>;

} // namespace sf

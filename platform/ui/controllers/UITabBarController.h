#pragma once

#include <memory>
#include <vector>

#include "ui/controllers/UITabBar.h"
#include "ui/controllers/UIViewController.h"

namespace sf {

class UITabBarController;

// Asked before and told after the user picks a tab; held weakly.
class UITabBarControllerDelegate {
public:
    virtual ~UITabBarControllerDelegate() = default;
    virtual bool shouldSelectViewController(UITabBarController&, UIViewController&) { return true; }
    virtual void didSelectViewController(UITabBarController&, UIViewController&) { }
};

// Screens side by side behind a tab bar: the selected screen's view fills the controller's
// view and the tab bar lies over its bottom 49 points. Switching tabs moves the appearance
// calls from the old screen to the new one.
class UITabBarController : public UIViewController {
public:
    UITabBarController();
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return m_controllers; }
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    UIViewController* selectedViewController() const;
    void setSelectedViewController(const UIViewController* controller);

    UITabBar& tabBar();
    bool isTabBarHidden() const { return m_tabBarHidden; }
    // Used by a navigation controller inside when a pushed screen hides the bottom bar.
    void setTabBarHidden(bool hidden);

    void setDelegate(const std::shared_ptr<UITabBarControllerDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<UITabBarControllerDelegate> delegate() const { return m_delegate.lock(); }

    // A child's tab item was replaced.
    void tabBarItemsChanged();
    // The frame the selected screen's view gets.
    CGRect contentFrame() const;

    void loadView() override;
    std::string className() const override { return "UITabBarController"; }

protected:
    std::vector<UIViewController*> childrenForAppearance() const override;

private:
    void tabTapped(int index);
    void showSelected(int previous);

    std::vector<std::shared_ptr<UIViewController>> m_controllers;
    std::shared_ptr<UITabBar> m_tabBar;
    std::weak_ptr<UITabBarControllerDelegate> m_delegate;
    int m_selected { -1 };
    bool m_tabBarHidden { false };
};

} // namespace sf

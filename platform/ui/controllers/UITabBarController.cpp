/*
 * Holds a list of child screens and shows one of them at a time, above a tab bar that loadView
 * builds. A tap on the bar goes to tabTapped, which asks the delegate and then calls
 * setSelectedIndex. setSelectedIndex calls showSelected, which swaps the child views and sends
 * appearance callbacks while on screen. tabBarItemsChanged rebuilds the bar from each child's
 * tabBarItem. Before the view loads, selection changes only record the index.
 */
#include "ui/controllers/UITabBarController.h"

#include <algorithm>

#include "ui/controllers/UINavigationController.h"
#include "ui/graphics/UIScreen.h"

namespace sf {

UITabBarController::UITabBarController() = default;

UITabBarController::~UITabBarController() = default;

UITabBar& UITabBarController::tabBar()
{
    // The view is loaded first so that m_tabBar exists before it is dereferenced.
    view();
    return *m_tabBar;
}

void UITabBarController::loadView()
{
    UIViewController::loadView();
    auto* container = viewIfLoaded();
    const CGRect area = container->bounds();
    // The bar is pinned to the bottom. For example, a container 667 points high puts it at y 618.
    m_tabBar = std::make_shared<UITabBar>(CGRect { 0, area.size.height - UITabBar::height, area.size.width, UITabBar::height });
    auto weakSelf = weakFrom(this);
    // The weak capture keeps the bar's callback from holding the controller alive.
    m_tabBar->onSelect = [weakSelf](int index) {
        if (auto self = weakSelf.lock())
            self->tabTapped(index);
    };
    container->addSubview(m_tabBar);
    tabBarItemsChanged();
    // -1 means there is no previous screen to take down.
    showSelected(-1);
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers)
{
    std::erase_if(controllers, [](const auto& c) { return !c; });
    const int previous = m_selected;
    auto* previousController = selectedViewController();
    const bool onScreen = isOnScreen();
    // The old selected view is removed. Its disappearance callbacks wrap the removal only while on
    // screen.
    if (previousController && onScreen)
        previousController->beginAppearanceTransition(false, false);
    if (auto* oldView = previousController ? previousController->viewIfLoaded() : nullptr)
        oldView->removeFromSuperview();
    if (previousController && onScreen)
        previousController->endAppearanceTransition();

    // Every old child is detached, even one that is also in the new list, and then the new list is
    // attached.
    for (auto& c : m_controllers)
        c->removeFromParentViewController();
    m_controllers = std::move(controllers);
    for (auto& c : m_controllers) {
        addChildViewController(c);
        c->didMoveToParentViewController(this);
    }
    // The previous index is clamped into the new list. For example, 3 with two controllers becomes
    // 1, and -1 becomes 0.
    m_selected = m_controllers.empty() ? -1 : std::clamp(previous, 0, static_cast<int>(m_controllers.size()) - 1);
    // When the view is not loaded yet, loadView shows the selection later.
    if (viewIfLoaded()) {
        tabBarItemsChanged();
        showSelected(-1);
    }
}

UIViewController* UITabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_controllers.size()) ? m_controllers[m_selected].get() : nullptr;
}

void UITabBarController::setSelectedViewController(const UIViewController* controller)
{
    // The match is by identity; an unknown controller changes nothing.
    for (std::size_t i = 0; i < m_controllers.size(); ++i)
        if (m_controllers[i].get() == controller)
            setSelectedIndex(static_cast<int>(i));
}

void UITabBarController::setSelectedIndex(int index)
{
    // Selecting the current index does nothing.
    if (index < 0 || index >= static_cast<int>(m_controllers.size()) || index == m_selected)
        return;
    const int previous = m_selected;
    m_selected = index;
    if (viewIfLoaded())
        showSelected(previous);
}

void UITabBarController::tabTapped(int index)
{
    if (index < 0 || index >= static_cast<int>(m_controllers.size()))
        return;
    auto chosen = m_controllers[index];
    // The delegate is held weakly; when it is gone, a tap selects without asking.
    auto delegate = m_delegate.lock();
    if (delegate && !delegate->shouldSelectViewController(*this, *chosen))
        return;
    setSelectedIndex(index);
    // didSelect is sent even when the tapped tab was already selected.
    if (delegate)
        delegate->didSelectViewController(*this, *chosen);
}

void UITabBarController::showSelected(int previous)
{
    auto* container = viewIfLoaded();
    if (!container)
        return;
    m_tabBar->setSelectedIndex(m_selected);
    // An out-of-range previous index means there is no old screen.
    auto* oldController = previous >= 0 && previous < static_cast<int>(m_controllers.size()) ? m_controllers[previous].get() : nullptr;
    auto* newController = selectedViewController();
    const bool onScreen = isOnScreen();

    if (newController) {
        auto* nav = dynamic_cast<UINavigationController*>(newController);
        // The tab bar hides while the shown child is a navigation controller that hides the bottom
        // bar; with no new controller, the hidden state is left as it is.
        m_tabBarHidden = nav && nav->hidesBottomBar();
        m_tabBar->setHidden(m_tabBarHidden);
    }
    // Both screens begin their transitions before the views are swapped and end them after, so the
    // disappearance and the appearance bracket the change.
    if (onScreen) {
        if (oldController)
            oldController->beginAppearanceTransition(false, false);
        if (newController)
            newController->beginAppearanceTransition(true, false);
    }
    // The old view is removed only if it still sits in this container.
    if (auto* oldView = oldController ? oldController->viewIfLoaded() : nullptr; oldView && oldView->superview() == container)
        oldView->removeFromSuperview();
    if (newController) {
        auto newView = newController->view();
        newView->setFrame(contentFrame());
        newView->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
        // The new view goes below the bar so the bar stays on top.
        container->insertSubviewBelow(newView, m_tabBar.get());
    }
    if (onScreen) {
        if (oldController)
            oldController->endAppearanceTransition();
        if (newController)
            newController->endAppearanceTransition();
    }
}

void UITabBarController::setTabBarHidden(bool hidden)
{
    if (m_tabBarHidden == hidden)
        return;
    m_tabBarHidden = hidden;
    // Before the view loads, only the flag is stored.
    if (m_tabBar)
        m_tabBar->setHidden(hidden);
}

void UITabBarController::tabBarItemsChanged()
{
    if (!m_tabBar)
        return;
    std::vector<UITabBarItemPtr> items;
    // One item per child, in child order, so the bar's indices match the controller indices.
    for (auto& c : m_controllers)
        items.push_back(c->tabBarItem());
    m_tabBar->setItems(std::move(items));
    // setItems may reset the bar's selection, so the selection is applied again.
    m_tabBar->setSelectedIndex(m_selected);
}

CGRect UITabBarController::contentFrame() const
{
    // The selected screen lies under the bar; a navigation controller inside keeps its content above it.
    return viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::mainScreen().bounds();
}

std::vector<UIViewController*> UITabBarController::childrenForAppearance() const
{
    auto* selected = selectedViewController();
    // Appearance is forwarded only to the selected child, and only while its view sits in this
    // container.
    if (selected && selected->viewIfLoaded() && selected->viewIfLoaded()->superview() == viewIfLoaded())
        return { selected };
    return {};
}

} // namespace sf

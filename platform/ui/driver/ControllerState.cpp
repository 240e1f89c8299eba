#include "ui/driver/ControllerState.h"

#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITabBarController.h"
#include "ui/controllers/UITabBarItem.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controllers/UIWindow.h"

#include <vector>

namespace sf {

namespace {

std::string titleOf(const UIViewController& controller)
{
    const std::string& shown = controller.navigationItem().title();
    return shown.empty() ? controller.title() : shown;
}

// The first screen whose root view sits inside this screen's view: a child, or one added by view only.
UIViewController* embeddedController(UIViewController& controller)
{
    UIView* root = controller.viewIfLoaded();
    if (!root)
        return nullptr;
    std::vector<UIView*> queue { root };
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (const auto& subview : queue[i]->subviews()) {
            if (auto* owner = dynamic_cast<UIViewController*>(subview->viewController()); owner && owner != &controller)
                return owner;
            queue.push_back(subview.get());
        }
    }
    return nullptr;
}

// Follows what is on screen down through tab and navigation containers, the screens embedded
// in plain ones and presented ones; the innermost navigation stack and tab bar seen win.
void visit(UIViewController* controller, ControllerState& state)
{
    while (controller) {
        auto* tabs = dynamic_cast<UITabBarController*>(controller);
        if (tabs && tabs->selectedViewController())
            state.selectedTab = tabs->selectedViewController()->tabBarItem()->title();
        // A presented screen covers its presenter, wherever in the tree that one sits.
        if (UIViewController* presented = controller->presentedViewController()) {
            controller = presented;
        } else if (tabs) {
            controller = tabs->selectedViewController();
        } else if (auto* navigation = dynamic_cast<UINavigationController*>(controller)) {
            state.navigationTitles.clear();
            for (const auto& screen : navigation->viewControllers())
                state.navigationTitles.push_back(titleOf(*screen));
            controller = navigation->topViewController();
        } else {
            controller = embeddedController(*controller);
        }
    }
}

} // namespace

ControllerState ControllerState::of(UIView& root)
{
    ControllerState state;
    UIWindow* window = root.asWindow();
    if (!window)
        return state;
    visit(window->rootViewController(), state);
    return state;
}

} // namespace sf

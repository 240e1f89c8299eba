/*
 * Implements a screen's lazily built view, containment links, modal presentation and appearance
 * forwarding. A parent holds children in m_children and sets each child's raw m_parent; each
 * destructor clears the link on the other side. Presentation requests and lookups go through the
 * topmost parent. A request made before that screen is in a window and Appeared is queued, then
 * replayed when endAppearanceTransition completes an appearance. Begin and end appearance calls
 * reach the child screens found when the transition begins.
 */
#include "ui/controllers/UIViewController.h"

#include <algorithm>

#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITabBarController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"

namespace sf {

UIViewController::UIViewController()
    : m_navigationItem(std::make_shared<UINavigationItem>())
{
}

UIViewController::~UIViewController()
{
    // Children and the presented screen may outlive this controller through other shared owners,
    // so their back pointers are cleared.
    for (auto& child : m_children)
        child->m_parent = nullptr;
    if (m_presented)
        m_presented->m_presenting = nullptr;
}

std::shared_ptr<UIViewController> UIViewController::sharedController()
{
    return sharedFrom(this);
}

std::shared_ptr<UIView> UIViewController::view()
{
    // A screen that asks for its own view while building it gets the view made so far.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // An override that sets no view gets a plain screen-sized view, without the autoresizing
        // mask the default loadView adds.
        if (!m_view)
            setView(std::make_shared<UIView>(UIScreen::mainScreen().bounds()));
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->setViewController(nullptr);
    m_view = std::move(view);
    // The view points back only when a shared_ptr already owns this controller. Called during
    // construction, it leaves the link unset.
    if (m_view && !weak_from_this().expired())
        m_view->setViewController(shared_from_this());
}

void UIViewController::loadView()
{
    auto view = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    setView(std::move(view));
}

void UIViewController::setTitle(const std::string& title)
{
    m_title = title;
    m_navigationItem->setTitle(title);
    if (m_tabBarItem)
        m_tabBarItem->setTitle(title);
}

const UITabBarItemPtr& UIViewController::tabBarItem()
{
    // Created lazily with the current title. Later setTitle calls keep the title in step.
    if (!m_tabBarItem)
        m_tabBarItem = std::make_shared<UITabBarItem>(m_title, nullptr);
    return m_tabBarItem;
}

void UIViewController::setTabBarItem(UITabBarItemPtr item)
{
    m_tabBarItem = std::move(item);
    // Only a tab bar controller somewhere above is told. A screen outside one just stores the
    // item.
    if (auto* tabs = tabBarController())
        tabs->tabBarItemsChanged();
}

void UIViewController::addChildViewController(const std::shared_ptr<UIViewController>& child)
{
    // Null, this controller itself and a child already here are ignored. A child under another
    // parent gets willMove(this) and is then removed, which calls didMove(nullptr) on it.
    if (!child || child.get() == this || child->m_parent == this)
        return;
    child->willMoveToParentViewController(this);
    if (child->m_parent)
        child->removeFromParentViewController();
    m_children.push_back(child);
    child->m_parent = this;
}

void UIViewController::removeFromParentViewController()
{
    auto* parent = m_parent;
    if (!parent)
        return;
    // Keep this screen alive while the parent lets go of it.
    auto self = sharedController();
    std::erase_if(parent->m_children, [this](const auto& c) { return c.get() == this; });
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
}

UINavigationController* UIViewController::navigationController() const
{
    for (auto* p = m_parent; p; p = p->m_parent)
        if (auto* nav = dynamic_cast<UINavigationController*>(p))
            return nav;
    return nullptr;
}

UITabBarController* UIViewController::tabBarController() const
{
    for (auto* p = m_parent; p; p = p->m_parent)
        if (auto* tabs = dynamic_cast<UITabBarController*>(p))
            return tabs;
    return nullptr;
}

UIViewController* UIViewController::presentationRoot()
{
    auto* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root;
}

void UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller, bool animated,
    std::function<void()> completion)
{
    auto* root = presentationRoot();
    // Requests to present null, the root itself, a screen with a parent or one already presented
    // are ignored.
    if (!controller || controller.get() == root || controller->m_parent || controller->m_presenting)
        return;
    UIWindow* window = root->m_view ? root->m_view->window() : nullptr;
    // Example: presenting from viewDidLoad, before the window shows the root, queues the request.
    // endAppearanceTransition replays it once the root reaches Appeared.
    if (!window || root->m_appearState != AppearState::Appeared) {
        root->m_pending.push_back({ controller, animated, std::move(completion) });
        return;
    }
    // One presentation at a time per screen, as on the platform.
    if (root->m_presented)
        return;
    window->presentModal(*root, controller, animated, std::move(completion));
}

void UIViewController::runPendingPresentation()
{
    if (m_pending.empty())
        return;
    // The queue is moved out before replay because presentViewController may queue into m_pending
    // again.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& p : pending)
        presentViewController(p.controller, p.animated, std::move(p.completion));
}

void UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    auto* root = presentationRoot();
    // Called on the presenting side this is the root; called on the presented side it is the
    // presenter. The same call therefore closes the modal from either end.
    UIViewController* presenter = root->m_presented ? root : root->m_presenting;
    if (!presenter || !presenter->m_presented)
        return;
    // If the presented view is not loaded or not in a window, the call does nothing.
    UIView* hostView = presenter->m_presented->viewIfLoaded();
    UIWindow* window = hostView ? hostView->window() : nullptr;
    if (!window)
        return;
    window->dismissModal(*presenter, animated, std::move(completion));
}

UIViewController* UIViewController::presentedViewController() const
{
    auto* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_presented.get();
}

UIViewController* UIViewController::presentingViewController() const
{
    auto* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return root->m_presenting;
}

std::vector<UIViewController*> UIViewController::childrenForAppearance() const
{
    std::vector<UIViewController*> found;
    if (!m_view)
        return found;
    // The walk stops at the first view owned by another controller, which forwards to its own
    // nested screens.
    std::function<void(const UIView&)> walk = [&](const UIView& view) {
        for (auto& sub : view.subviews()) {
            if (auto* owner = dynamic_cast<UIViewController*>(sub->viewController()); owner && owner != this) {
                found.push_back(owner);
                continue;
            }
            walk(*sub);
        }
    };
    walk(*m_view);
    return found;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Example: begin(true) while Appearing or Appeared returns at once, and so does begin(false)
    // while Disappearing or Disappeared.
    if (appearing == isOnScreen())
        return;
    m_transitionAnimated = animated;
    m_forwarded.clear();
    if (appearing) {
        m_appearState = AppearState::Appearing;
        // Loads the view before viewWillAppear and before children are looked for inside it.
        view();
        viewWillAppear(animated);
    } else {
        m_appearState = AppearState::Disappearing;
        viewWillDisappear(animated);
    }
    // The children are remembered now: by the end of a disappearance their views may be gone.
    for (auto* child : childrenForAppearance()) {
        m_forwarded.push_back(child->weak_from_this());
        child->beginAppearanceTransition(appearing, animated);
    }
}

void UIViewController::endAppearanceTransition()
{
    // A strong reference, when one exists, keeps this controller alive if a callback releases its
    // last owner.
    auto self = weak_from_this().lock();
    bool appearing;
    if (m_appearState == AppearState::Appearing) {
        m_appearState = AppearState::Appeared;
        appearing = true;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearState == AppearState::Disappearing) {
        m_appearState = AppearState::Disappeared;
        appearing = false;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    // Only children remembered at the begin call are ended, even if the view tree has changed
    // since.
    auto forwarded = std::move(m_forwarded);
    m_forwarded.clear();
    for (auto& weak : forwarded)
        if (auto child = std::dynamic_pointer_cast<UIViewController>(weak.lock()))
            child->endAppearanceTransition();
    if (appearing)
        runPendingPresentation();
}

UIResponder* UIViewController::nextResponder() const
{
    // The chain goes to the root view's superview, then the parent, then the presenter.
    if (m_view && m_view->superview())
        return m_view->superview();
    if (m_parent)
        return m_parent;
    return m_presenting;
}

} // namespace sf

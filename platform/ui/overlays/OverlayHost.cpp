/*
 * Builds the window's top layer: a transparent container holding the progress view and, above it,
 * the alert view. It wires both singletons' change handlers to refresh those views and then call
 * onChange.
 */
#include "ui/overlays/OverlayHost.h"

#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/AlertOverlayView.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/overlays/ProgressHUDView.h"

namespace sf {

namespace {

// Covers the window but takes a touch only where one of its children does.
class OverlayContainerView : public UIView {
public:
    using UIView::UIView;
    // Returns null when only the container itself is hit, so a touch outside any shown child
    // reaches the views underneath.
    UIView* hitTest(CGPoint point, UIEvent* event) override
    {
        UIView* hit = UIView::hitTest(point, event);
        return hit == this ? nullptr : hit;
    }
    std::string className() const override { return "OverlayView"; }
};

} // namespace

std::shared_ptr<UIView> OverlayHost::makeOverlayView(CGRect windowBounds, std::function<void()> onChange)
{
    // The children sit at the container's origin, so they get the window's size at a zero origin.
    CGRect full { 0, 0, windowBounds.width(), windowBounds.height() };
    auto container = std::make_shared<OverlayContainerView>(windowBounds);
    auto hud = std::make_shared<ProgressHUDView>(full);
    auto alerts = std::make_shared<AlertOverlayView>(full);
    const unsigned flexible = UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight;
    container->setAutoresizingMask(flexible);
    hud->setAutoresizingMask(flexible);
    alerts->setAutoresizingMask(flexible);
    container->addSubview(hud);
    // Added after the progress view, so an alert draws above it.
    container->addSubview(alerts);

    // Weak, so the singletons' handlers never keep the views alive; once the views are gone, only
    // onChange runs. A later call replaces both handlers.
    std::weak_ptr<ProgressHUDView> weakHud = hud;
    std::weak_ptr<AlertOverlayView> weakAlerts = alerts;
    ProgressHUD::shared().setChangeHandler([weakHud, onChange] {
        if (auto view = weakHud.lock())
            view->refresh();
        if (onChange)
            onChange();
    });
    AlertCenter::shared().setChangeHandler([weakAlerts, onChange] {
        if (auto view = weakAlerts.lock())
            view->refresh();
        if (onChange)
            onChange();
    });
    // Shows whatever state the centres already hold.
    hud->refresh();
    alerts->refresh();
    return container;
}

bool OverlayHost::isOverlayView(const UIView* view)
{
    return dynamic_cast<const OverlayContainerView*>(view) != nullptr;
}

} // namespace sf

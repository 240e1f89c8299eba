#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/view/UITouch.h"
#include "ui/view/UIView.h"

namespace sf {

class CGContext;
class UILabel;
class UIRenderer;
class UIViewController;

// The top of a view tree: shows its root screen, the screens presented modally above it,
// overlay views (progress overlay, alerts) above those and the 20-point status bar on top.
// Touches enter through sendTouch(). A window starts hidden; makeKeyAndVisible() shows it.
class UIWindow : public UIView {
public:
    static constexpr double presentationDuration = 0.3;

    UIWindow();
    explicit UIWindow(const CGRect& frame);
    ~UIWindow() override;

    // Replacing the root installs the new root's view and lets go of the old screen and of
    // every screen it presented.
    UIViewController* rootViewController() const { return m_root.get(); }
    void setRootViewController(std::shared_ptr<UIViewController> controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    bool isKeyWindow() const;
    bool isVisible() const { return m_visible; }
    static UIWindow* keyWindow();

    // The top-level touch entry: hit-tests the point (window coordinates) and delivers it.
    void sendTouch(UITouchPhase phase, CGPoint point);
    // Offers a wheel step to the deepest view under the pointer, then to each superview in
    // turn, until one takes it. False when none did.
    bool sendWheel(const UIWheelEvent& event);

    // Views kept above every screen, in the order added (the status bar stays above them).
    void addOverlayView(const std::shared_ptr<UIView>& view);
    void removeOverlayView(const UIView* view);

    // The screen on top: the last presented one, else the root.
    UIViewController* topViewController() const;

    // Draws the whole window through the renderer when something changed; false when idle.
    bool renderIfNeeded(UIRenderer& renderer);
    // The same into a context whose matrix already holds the scale.
    bool renderIfNeeded(CGContext& context);

    // The label of the status bar, for checks; follows UIApplication's style.
    UILabel& statusBarLabel() const;
    UIView& statusBarView() const { return *m_statusBar; }
    void statusBarSettingsChanged();

    UIWindow* asWindow() override { return this; }
    std::string className() const override { return "UIWindow"; }

private:
    friend class UIViewController;

    void presentModal(UIViewController& presenter, std::shared_ptr<UIViewController> controller, bool animated,
        std::function<void()> completion);
    void dismissModal(UIViewController& presenter, bool animated, std::function<void()> completion);
    // Takes down a replaced root's presentations at once, without showing the root again.
    void releasePresentedScreens(UIViewController& presenter);
    // Inserts a screen's view below the overlays and the status bar.
    void insertContentView(const std::shared_ptr<UIView>& view);
    void buildStatusBar();
    // The screen whose view lies in front of the others; its style asks for the status text.
    UIViewController* frontScreen() const;

    std::shared_ptr<UIViewController> m_root;
    std::vector<std::weak_ptr<UIView>> m_overlays;
    std::shared_ptr<UIView> m_statusBar;
    std::shared_ptr<UILabel> m_statusLabel;
    bool m_visible { false };
};

using UIWindowPtr = std::shared_ptr<UIWindow>;

} // namespace sf

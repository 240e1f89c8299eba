#pragma once

#include <memory>
#include <vector>

#include "ui/view/UITouch.h"
#include "ui/view/UIWheelEvent.h"

namespace sf {

class Timer;
class UIView;
class UIGestureRecognizer;
class UIScrollView;

// Delivers touches into a view tree: hit-tests where each touch begins, feeds the gesture
// recognizers of the hit view and its ancestors, then the hit view's responder chain. A
// recognizer that recognises (and cancels touches in its view) takes the rest of the touch:
// the view then gets touchesCancelled. Taps on a control are left to the control. A scroll view
// that delays content touches holds back the start of a touch on its content until the delay
// passes, the touch ends, or its own drag is ruled out; a drag that begins meanwhile means the
// content never hears of the touch.
class UITouchDispatcher {
public:
    // One finger: phase Began, Moved, Ended or Cancelled at a point in root's coordinates.
    void dispatch(const std::shared_ptr<UIView>& root, UITouchPhase phase, CGPoint point);
    // Several fingers at once (synthetic pinches and rotations); points pair up with fingers by index.
    void dispatch(const std::shared_ptr<UIView>& root, UITouchPhase phase, const std::vector<CGPoint>& points);

    bool isTracking() const { return !m_touches.empty(); }
    // Drops the current touches, cancelling them in their views.
    void cancelAll();

    static UITouchDispatcher& shared();

private:
    void deliver(UITouchPhase phase, const UITouchSet& changed);
    // Holds back the start when a scroll view above the touched view delays content touches.
    void holdBeganIfDelayed(UIView* hit);
    // Whether a held start must wait on: the holding scroll view may still take the touch.
    bool holdStands() const;
    void releaseHeldBegan();
    void dropHeldBegan();

    std::weak_ptr<UIView> m_root;
    UITouchSet m_touches;
    std::vector<std::weak_ptr<UIGestureRecognizer>> m_recognizers;
    bool m_viewCancelled { false };
    bool m_beganHeld { false };
    std::weak_ptr<UIScrollView> m_holdingScrollView;
    std::shared_ptr<Timer> m_releaseTimer;
    double m_lastTapTime { -1 };
    CGPoint m_lastTapPoint;
    int m_tapCount { 0 };
};

// Delivers one finger's phase at a point of root through the shared dispatcher.
void dispatchTouch(const std::shared_ptr<UIView>& root, UITouchPhase phase, CGPoint point);
// Offers a wheel step to the deepest view under its location (root coordinates), then to each
// superview in turn, until one takes it. False when none did.
bool dispatchWheel(const std::shared_ptr<UIView>& root, const UIWheelEvent& event);

} // namespace sf

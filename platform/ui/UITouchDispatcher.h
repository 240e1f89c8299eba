#pragma once

#include <memory>
#include <vector>

#include "ui/UITouch.h"

namespace sf {

class UIView;
class UIGestureRecognizer;

// Delivers touches into a view tree: hit-tests where each touch begins, feeds the gesture
// recognizers of the hit view and its ancestors, then the hit view's responder chain. A
// recognizer that recognises (and cancels touches in its view) takes the rest of the touch:
// the view then gets touchesCancelled. Taps on a control are left to the control.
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

    std::weak_ptr<UIView> m_root;
    UITouchSet m_touches;
    std::vector<std::weak_ptr<UIGestureRecognizer>> m_recognizers;
    bool m_viewCancelled { false };
    double m_lastTapTime { -1 };
    CGPoint m_lastTapPoint;
    int m_tapCount { 0 };
};

// Delivers one finger's phase at a point of root through the shared dispatcher.
void dispatchTouch(const std::shared_ptr<UIView>& root, UITouchPhase phase, CGPoint point);

} // namespace sf

#pragma once

#include <memory>

#include "ui/graphics/Geometry.h"
#include "ui/view/UITouch.h"

namespace sf {

class UIView;

// Plays one finger's gestures into a view tree on the run loop's clock: taps, holds and
// drags in steps, so recognizers see positions and times as from a real finger.
class TouchSynthesizer {
public:
    explicit TouchSynthesizer(std::shared_ptr<UIView> root)
        : m_root(std::move(root))
    {
    }

    // Seconds between the samples of a drag: one display frame.
    static constexpr double kStepSeconds = 1.0 / 60;

    void tap(CGPoint point);
    // Touch down, the clock advanced by seconds (timers fire on the way), touch up.
    void hold(CGPoint point, double seconds);
    // Down at from, moves by delta in steps (one frame apart), up at the end.
    void drag(CGPoint from, CGVector delta, int steps);
    // Turns a wheel over a point by delta points in notch-sized steps, one frame apart, then
    // lets the wheel rest (positive dy shows content further down).
    void wheel(CGPoint at, CGVector delta);

    // One touch phase at a point of the root, then whatever it queued on the run loop.
    void send(UITouchPhase phase, CGPoint point);

private:
    std::shared_ptr<UIView> m_root;
};

} // namespace sf

/*
 * Turns gestures into touch and wheel events on the root: through the window when the root is one,
 * else through the dispatcher. After each event it runs queued run-loop work, and it advances the
 * manual clock between samples so timing-based recognizers see a real finger's pace.
 */
#include "ui/driver/TouchSynthesizer.h"

#include <algorithm>
#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/controllers/UIWindow.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/view/UIView.h"

namespace sf {

void TouchSynthesizer::send(UITouchPhase phase, CGPoint point)
{
    if (!m_root)
        return;
    if (UIWindow* window = m_root->asWindow())
        window->sendTouch(phase, point);
    else
        dispatchTouch(m_root, phase, point);
    RunLoop::main().runPending();
}

void TouchSynthesizer::tap(CGPoint point)
{
    send(UITouchPhase::Began, point);
    send(UITouchPhase::Ended, point);
}

void TouchSynthesizer::hold(CGPoint point, double seconds)
{
    send(UITouchPhase::Began, point);
    RunLoop::main().advance(seconds);
    send(UITouchPhase::Ended, point);
}

void TouchSynthesizer::wheel(CGPoint at, CGVector delta)
{
    if (!m_root)
        return;
    // One event per notch of the larger axis, at least one: a delta of two and a half notches
    // gives three events, each carrying a third of dx and dy.
    int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(delta.dx), std::fabs(delta.dy)) / UIWheelEvent::kNotchPoints)));
    for (int i = 0; i < steps; ++i) {
        if (i > 0)
            RunLoop::main().advance(kStepSeconds);
        UIWheelEvent event { at, delta.dx / steps, delta.dy / steps };
        if (UIWindow* window = m_root->asWindow())
            window->sendWheel(event);
        else
            dispatchWheel(m_root, event);
        RunLoop::main().runPending();
    }
    // Advances past the scroll view's wheel rest time once the last event is sent.
    RunLoop::main().advance(UIScrollView::kWheelRestSeconds);
}

void TouchSynthesizer::drag(CGPoint from, CGVector delta, int steps)
{
    steps = std::max(steps, 1);
    send(UITouchPhase::Began, from);
    CGPoint at = from;
    for (int i = 1; i <= steps; ++i) {
        RunLoop::main().advance(kStepSeconds);
        // Linear in i/steps: from 100,200 by -50,0 in ten steps the touch moves to 95, 90 ... 50,
        // and it ends where the last move was.
        double t = static_cast<double>(i) / steps;
        at = { from.x + delta.dx * t, from.y + delta.dy * t };
        send(UITouchPhase::Moved, at);
    }
    send(UITouchPhase::Ended, at);
}

} // namespace sf

/*
 * Records the start centroid and time on the first touch, then checks every move and the lift in
 * evaluate. The stroke succeeds as soon as it is long enough and mostly along a permitted
 * direction. If it never gets there, the lift fails it. Because the recognizer is discrete,
 * success is reported as Ended, which is where the delegate is asked.
 */
#include "ui/gestures/UISwipeGestureRecognizer.h"

#include <cmath>

#include "foundation/RunLoop.h"

namespace sf {

void UISwipeGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    UIGestureRecognizer::touchesBegan(touches, event);
    if (state() != UIGestureRecognizerState::Possible)
        return;
    m_start = rootCentroid();
    m_startTime = RunLoop::main().now();
}

void UISwipeGestureRecognizer::touchesMoved(const UITouchSet& touches, UIEvent&)
{
    evaluate(touches, false);
}

void UISwipeGestureRecognizer::touchesEnded(const UITouchSet& touches, UIEvent&)
{
    evaluate(touches, true);
}

void UISwipeGestureRecognizer::evaluate(const UITouchSet&, bool final)
{
    if (state() != UIGestureRecognizerState::Possible)
        return;
    // A stroke that is too slow, or made with the wrong number of fingers, fails at once, even in
    // the middle of the stroke.
    if (RunLoop::main().now() - m_startTime > maximumDuration
        || static_cast<int>(touches().size()) != m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    CGPoint p = rootCentroid();
    CGFloat dx = p.x - m_start.x, dy = p.y - m_start.y;
    // Mostly along the axis: the cross movement stays within half the stroke.
    auto along = [](CGFloat main, CGFloat cross) { return main >= minimumDistance && std::fabs(cross) <= main / 2; };
    // Each permitted direction bit is tried in turn; negating dx or dy lets left and up use the
    // same rule.
    bool hit = ((m_direction & UISwipeGestureRecognizerDirectionRight) && along(dx, dy))
        || ((m_direction & UISwipeGestureRecognizerDirectionLeft) && along(-dx, dy))
        || ((m_direction & UISwipeGestureRecognizerDirectionDown) && along(dy, dx))
        || ((m_direction & UISwipeGestureRecognizerDirectionUp) && along(-dy, dx));
    if (hit)
        setState(UIGestureRecognizerState::Ended);
    else if (final)
        setState(UIGestureRecognizerState::Failed);
}

} // namespace sf

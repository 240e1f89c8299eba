/*
 * Tracks the centroid of the touches in root coordinates. touchesBegan fixes the start, and each
 * move updates the current point and takes a velocity from the last step. The state begins once
 * the centroid is hysteresis points from the start. Translation and velocity are stored in root
 * coordinates and only converted into a view, through vectorInView, when asked.
 */
#include "ui/gestures/UIPanGestureRecognizer.h"

#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

CGPoint vectorInView(CGPoint fromRoot, CGPoint toRoot, const UIView* view)
{
    // Without a view the vector stays in root coordinates. With one, both ends are converted into
    // the view, so the view's own geometry applies to the difference.
    if (!view)
        return { toRoot.x - fromRoot.x, toRoot.y - fromRoot.y };
    CGPoint a = view->convertPointFromView(fromRoot, nullptr);
    CGPoint b = view->convertPointFromView(toRoot, nullptr);
    return { b.x - a.x, b.y - a.y };
}

} // namespace

CGPoint UIPanGestureRecognizer::translationInView(const UIView* view) const
{
    return vectorInView(m_startRoot, m_currentRoot, view);
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView* view)
{
    CGPoint zero = vectorInView(m_currentRoot, m_currentRoot, view);
    // Move the start so that the translation now reads as given (exact for unrotated views).
    CGPoint unit = vectorInView({ 0, 0 }, { 1, 1 }, view);
    // A zero component is replaced by 1 to avoid dividing by zero.
    CGFloat sx = unit.x != 0 ? unit.x : 1, sy = unit.y != 0 ? unit.y : 1;
    m_startRoot = { m_currentRoot.x - (translation.x - zero.x) / sx, m_currentRoot.y - (translation.y - zero.y) / sy };
}

CGPoint UIPanGestureRecognizer::velocityInView(const UIView* view) const
{
    // Velocity is a vector, so it is converted as a span from the origin, not as a point.
    return vectorInView({ 0, 0 }, m_velocity, view);
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    UIGestureRecognizer::touchesBegan(touches, event);
    // Touches added after the pan has left Possible do not move its start point.
    if (state() != UIGestureRecognizerState::Possible)
        return;
    m_startRoot = m_currentRoot = rootCentroid();
    m_velocity = {};
    m_lastTime = RunLoop::main().now();
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
    CGPoint now = rootCentroid();
    double time = RunLoop::main().now();
    double dt = time - m_lastTime;
    // Two moves with the same timestamp keep the previous velocity instead of dividing by zero.
    if (dt > 0)
        m_velocity = { (now.x - m_currentRoot.x) / dt, (now.y - m_currentRoot.y) / dt };
    m_lastTime = time;
    m_currentRoot = now;
    if (state() == UIGestureRecognizerState::Possible) {
        // The start is not moved when the pan begins, so the first translation reported already
        // includes the threshold, e.g. (10, 0).
        if (std::hypot(now.x - m_startRoot.x, now.y - m_startRoot.y) >= hysteresis)
            setState(UIGestureRecognizerState::Began);
    } else if (isInProgress()) {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent&)
{
    endContinuousGesture();
}

void UIPanGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    m_startRoot = m_currentRoot = m_velocity = {};
}

} // namespace sf

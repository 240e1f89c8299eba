/*
 * Measures the distance between the first two tracked touches. The first time two are down, that
 * distance becomes the start, and each move sets scale to base times current distance over start
 * distance. setScale rebases both values, so later moves multiply from the given scale; reset
 * returns to scale 1 with no start distance.
 */
#include "ui/gestures/UIPinchGestureRecognizer.h"

#include <cmath>

namespace sf {

namespace {

CGFloat spread(const UITouchSet& touches)
{
    if (touches.size() < 2)
        return 0;
    CGPoint a = touches[0]->rootLocation(), b = touches[1]->rootLocation();
    return std::hypot(b.x - a.x, b.y - a.y);
}

} // namespace

void UIPinchGestureRecognizer::setScale(CGFloat scale)
{
    // Later moves continue from the given scale.
    m_base = scale;
    // Example: after setScale(2) with the fingers 100 apart, a spread of 150 reads as 3.
    m_scale = scale;
    m_startDistance = spread(touches());
}

void UIPinchGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    UIGestureRecognizer::touchesBegan(touches, event);
    // The start distance is taken only once, when a second finger is present; later fingers do not
    // change it.
    if (this->touches().size() >= 2 && m_startDistance <= 0)
        m_startDistance = spread(this->touches());
}

void UIPinchGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
    // Nothing happens until two fingers are down and the start distance is above zero, which also
    // prevents dividing by zero.
    if (touches().size() < 2 || m_startDistance <= 0)
        return;
    CGFloat distance = spread(touches());
    if (state() == UIGestureRecognizerState::Possible) {
        // The spread must change by 5 points or more before the pinch begins.
        if (std::fabs(distance - m_startDistance) < 5)
            return;
        m_scale = m_base * distance / m_startDistance;
        setState(UIGestureRecognizerState::Began);
    } else if (isInProgress()) {
        m_scale = m_base * distance / m_startDistance;
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIPinchGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent&)
{
    endContinuousGesture();
}

void UIPinchGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    m_startDistance = 0;
    m_scale = 1;
    m_base = 1;
}

} // namespace sf

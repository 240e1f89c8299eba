/*
 * Measures the angle of the line from the first tracked touch to the second. The angle when two
 * fingers are down becomes the start, and each move sets rotation to base plus the short-way turn
 * since then. setRotation rebases both values, and reset sets them to zero.
 */
#include "ui/gestures/UIRotationGestureRecognizer.h"

#include <cmath>

namespace sf {

namespace {

CGFloat angleOf(const UITouchSet& touches)
{
    if (touches.size() < 2)
        return 0;
    CGPoint a = touches[0]->rootLocation(), b = touches[1]->rootLocation();
    return std::atan2(b.y - a.y, b.x - a.x);
}

// The turn from one angle to another, taken the short way round.
CGFloat turn(CGFloat from, CGFloat to)
{
    // remainder folds the difference into the range from -π to π. From 3.0 to -3.0, the raw
    // difference of -6.0 becomes about 0.28, a small turn across the wrap.
    CGFloat d = std::remainder(to - from, 2 * M_PI);
    return d;
}

} // namespace

void UIRotationGestureRecognizer::setRotation(CGFloat rotation)
{
    m_base = rotation;
    m_rotation = rotation;
    m_startAngle = angleOf(touches());
}

void UIRotationGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    UIGestureRecognizer::touchesBegan(touches, event);
    // Each call with two or more touches takes the start angle again from the current positions.
    if (this->touches().size() >= 2)
        m_startAngle = angleOf(this->touches());
}

void UIRotationGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
    if (touches().size() < 2)
        return;
    CGFloat delta = turn(m_startAngle, angleOf(touches()));
    if (state() == UIGestureRecognizerState::Possible) {
        // A turn under 0.05 radians keeps the gesture in Possible.
        if (std::fabs(delta) < 0.05)
            return;
        m_rotation = m_base + delta;
        setState(UIGestureRecognizerState::Began);
    } else if (isInProgress()) {
        m_rotation = m_base + delta;
        setState(UIGestureRecognizerState::Changed);
    }
}

void UIRotationGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent&)
{
    endContinuousGesture();
}

void UIRotationGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    m_startAngle = 0;
    m_rotation = 0;
    m_base = 0;
}

} // namespace sf

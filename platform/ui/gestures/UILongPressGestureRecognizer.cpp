/*
 * Arms a one-shot timer when the required number of fingers is down, and begins the gesture if the
 * timer fires while the recognizer is still Possible. Moves after that report Changed, and the
 * lift ends the gesture. Moving too far, lifting, cancelling and reset each invalidate the timer,
 * so it cannot begin a gesture later.
 */
#include "ui/gestures/UILongPressGestureRecognizer.h"

#include <cmath>

namespace sf {

void UILongPressGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    UIGestureRecognizer::touchesBegan(touches, event);
    if (state() != UIGestureRecognizerState::Possible)
        return;
    m_start = rootCentroid();
    // This counts every touch in the event, not only this recognizer's. With the wrong count the
    // timer is stopped but the state stays Possible, so a later touch can still arm it.
    if (static_cast<int>(event.allTouches().size()) != m_touchesRequired) {
        if (m_timer)
            m_timer->invalidate();
        return;
    }
    auto weak = weakFrom(this);
    // The timer belongs to the recognizer: released with it, it never fires.
    m_timer = Timer::scheduled(m_duration, false, [weak](Timer&) {
        if (auto self = weak.lock())
            self->pressed();
    });
}

void UILongPressGestureRecognizer::pressed()
{
    // A timer that fires after failure, or after reset cleared the touches, does nothing.
    if (state() == UIGestureRecognizerState::Possible && !touches().empty())
        setState(UIGestureRecognizerState::Began);
}

void UILongPressGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
    if (state() == UIGestureRecognizerState::Possible) {
        CGPoint p = rootCentroid();
        // Distance is measured from the start centroid: a point (6, 8) away is exactly 10, which
        // the default limit still allows; anything further fails.
        if (std::hypot(p.x - m_start.x, p.y - m_start.y) > m_allowableMovement) {
            if (m_timer)
                m_timer->invalidate();
            setState(UIGestureRecognizerState::Failed);
        }
    } else if (isInProgress()) {
        setState(UIGestureRecognizerState::Changed);
    }
}

void UILongPressGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent&)
{
    if (m_timer)
        m_timer->invalidate();
    // A lift before the timer fired fails the gesture; a lift after Began ends it.
    endContinuousGesture();
}

void UILongPressGestureRecognizer::touchesCancelled(const UITouchSet& touches, UIEvent& event)
{
    if (m_timer)
        m_timer->invalidate();
    UIGestureRecognizer::touchesCancelled(touches, event);
}

void UILongPressGestureRecognizer::reset()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
    UIGestureRecognizer::reset();
}

} // namespace sf

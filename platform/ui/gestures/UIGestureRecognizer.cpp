/*
 * Holds the state machine that every recognizer subclass drives. Subclasses collect touches
 * through trackTouches and read them through the centroid helpers. They then move the state with
 * setState, cancel or endContinuousGesture, and setState decides which moves reach the targets.
 * reset returns the recognizer to Possible with no touches, and setEnabled(false) calls cancel and
 * then reset, in that order.
 */
#include "ui/gestures/UIGestureRecognizer.h"

#include <algorithm>

#include "ui/view/UIView.h"

namespace sf {

void UIGestureRecognizer::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Cancelling first lets the targets hear Cancelled for a gesture under way; the reset then
    // drops the touches.
    if (!enabled) {
        cancel();
        reset();
    }
}

void UIGestureRecognizer::cancel()
{
    if (isInProgress())
        setState(UIGestureRecognizerState::Cancelled);
    else if (m_state == UIGestureRecognizerState::Possible)
        setState(UIGestureRecognizerState::Failed);
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state)
{
    m_state = state;
    // Possible and Failed are silent: targets are never told of them.
    if (state == UIGestureRecognizerState::Possible || state == UIGestureRecognizerState::Failed)
        return;
    // The delegate is asked only where a gesture would first be reported, which is Began for
    // continuous recognizers and Ended for discrete ones. A refusal turns the state into Failed
    // without sending anything.
    if (state == UIGestureRecognizerState::Began || (isDiscrete() && state == UIGestureRecognizerState::Ended)) {
        if (auto delegate = m_delegate.lock(); delegate && !delegate->gestureRecognizerShouldBegin(*this)) {
            m_state = UIGestureRecognizerState::Failed;
            return;
        }
    }
    auto keep = weak_from_this().lock(); // an action may remove the recognizer from its view
    m_actions.send(*this, ~0u);
}

void UIGestureRecognizer::trackTouches(const UITouchSet& touches)
{
    for (auto& touch : touches) {
        // A touch already tracked is not added twice, so repeated began calls keep numberOfTouches
        // right.
        if (std::find(m_touches.begin(), m_touches.end(), touch) == m_touches.end())
            m_touches.push_back(touch);
    }
}

CGPoint UIGestureRecognizer::rootCentroid() const
{
    // With no touches the centroid is the origin; otherwise it is the plain mean, e.g. touches at
    // (0, 0) and (10, 4) give (5, 2).
    if (m_touches.empty())
        return {};
    CGPoint sum;
    for (auto& touch : m_touches) {
        sum.x += touch->rootLocation().x;
        sum.y += touch->rootLocation().y;
    }
    return { sum.x / m_touches.size(), sum.y / m_touches.size() };
}

CGPoint UIGestureRecognizer::locationInView(const UIView* view) const
{
    if (m_touches.empty())
        return {};
    CGPoint sum;
    for (auto& touch : m_touches) {
        CGPoint p = touch->locationInView(view);
        sum.x += p.x;
        sum.y += p.y;
    }
    return { sum.x / m_touches.size(), sum.y / m_touches.size() };
}

void UIGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent&)
{
    trackTouches(touches);
}

void UIGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
}

void UIGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent&)
{
}

void UIGestureRecognizer::touchesCancelled(const UITouchSet&, UIEvent&)
{
    cancel();
}

void UIGestureRecognizer::reset()
{
    m_state = UIGestureRecognizerState::Possible;
    m_touches.clear();
}

void UIGestureRecognizer::endContinuousGesture()
{
    if (isInProgress())
        setState(UIGestureRecognizerState::Ended);
    else if (m_state == UIGestureRecognizerState::Possible)
        setState(UIGestureRecognizerState::Failed);
}

} // namespace sf

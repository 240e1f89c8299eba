/*
 * Counts taps. A tap counts when all its fingers are up, the peak number of fingers matched the
 * requirement and no finger moved too far. The gesture ends once numberOfTapsRequired taps are
 * counted. Between taps the state stays Possible, and the first tap's start point and the last
 * lift time carry over, so later taps are checked against them.
 */
#include "ui/gestures/UITapGestureRecognizer.h"

#include <cmath>

#include "foundation/RunLoop.h"

namespace sf {

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    double now = RunLoop::main().now();
    // m_lastUp starts at -1 and is only compared once a tap has been counted.
    if (m_tapsSoFar > 0 && now - m_lastUp > maximumTapInterval)
        m_tapsSoFar = 0; // too slow for a multiple tap: this is a fresh first tap
    UIGestureRecognizer::touchesBegan(touches, event);
    if (m_tapsSoFar == 0) {
        m_start = rootCentroid();
        m_maxTouches = 0;
    } else if (std::hypot(rootCentroid().x - m_start.x, rootCentroid().y - m_start.y) > 45) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    // The peak count over the whole tap decides the finger count, so two fingers that touch down
    // one after the other still count as two.
    m_maxTouches = std::max(m_maxTouches, static_cast<int>(event.allTouches().size()));
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet&, UIEvent&)
{
    if (state() != UIGestureRecognizerState::Possible)
        return;
    for (auto& touch : touches()) {
        CGPoint p = touch->rootLocation();
        // Fingers may move 10 points during the first tap and 45 points (10 + 35) during later
        // ones.
        if (std::hypot(p.x - m_start.x, p.y - m_start.y) > allowableMovement + 35 * (m_tapsSoFar > 0)) {
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    }
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet&, UIEvent& event)
{
    if (state() != UIGestureRecognizerState::Possible)
        return;
    // Wait until every finger of this tap is up.
    for (auto& touch : event.allTouches()) {
        if (touch->phase() != UITouchPhase::Ended)
            return;
    }
    // Example: with two fingers required, a tap made with one finger fails here, even if enough
    // taps were counted.
    if (m_maxTouches != m_touchesRequired) {
        setState(UIGestureRecognizerState::Failed);
        return;
    }
    ++m_tapsSoFar;
    m_lastUp = RunLoop::main().now();
    if (m_tapsSoFar >= m_taps)
        setState(UIGestureRecognizerState::Ended);
}

void UITapGestureRecognizer::reset()
{
    UIGestureRecognizer::reset();
    m_tapsSoFar = 0;
    m_maxTouches = 0;
}

} // namespace sf

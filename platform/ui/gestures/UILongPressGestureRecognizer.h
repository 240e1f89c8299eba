#pragma once

#include <memory>

#include "foundation/RunLoop.h"
#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Begins when fingers stay down, without moving far, for the minimum press duration on the
// run loop's clock; then reports moves and the lift.
class UILongPressGestureRecognizer : public UIGestureRecognizer {
public:
    double minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(double seconds) { m_duration = seconds; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = touches < 1 ? 1 : touches; }
    CGFloat allowableMovement() const { return m_allowableMovement; }
    void setAllowableMovement(CGFloat points) { m_allowableMovement = points; }

    std::string className() const override { return "UILongPressGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent& event) override;
    void reset() override;

private:
    void pressed();

    double m_duration { 0.5 };
    int m_touchesRequired { 1 };
    CGFloat m_allowableMovement { 10 };
    CGPoint m_start;
    std::shared_ptr<Timer> m_timer;
};

} // namespace sf

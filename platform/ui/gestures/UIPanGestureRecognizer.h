#pragma once

#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Begins once a finger has moved a few points, then follows it. Translation is in the
// coordinates of a given view, counted from where the pan began.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    CGPoint translationInView(const UIView* view) const;
    void setTranslation(CGPoint translation, const UIView* view);
    // Points per second, from the last two moves.
    CGPoint velocityInView(const UIView* view) const;

    std::string className() const override { return "UIPanGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
    void reset() override;

    static constexpr CGFloat hysteresis = 10;

private:
    CGPoint m_startRoot;
    CGPoint m_currentRoot;
    CGPoint m_offset; // set by setTranslation, in root coordinates
    CGPoint m_velocity;
    double m_lastTime { 0 };
};

} // namespace sf

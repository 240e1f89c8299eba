#pragma once

#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Two fingers turning: rotation is the angle in radians (clockwise on screen) since they began.
class UIRotationGestureRecognizer : public UIGestureRecognizer {
public:
    CGFloat rotation() const { return m_rotation; }
    void setRotation(CGFloat rotation);

    std::string className() const override { return "UIRotationGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
    void reset() override;

private:
    CGFloat m_startAngle { 0 };
    CGFloat m_rotation { 0 };
    CGFloat m_base { 0 };
};

} // namespace sf

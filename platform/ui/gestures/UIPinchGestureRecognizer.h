#pragma once

#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Two fingers moving apart or together: scale is the current distance over the starting one.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    CGFloat scale() const { return m_scale; }
    void setScale(CGFloat scale);

    std::string className() const override { return "UIPinchGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
    void reset() override;

private:
    CGFloat m_startDistance { 0 };
    CGFloat m_scale { 1 };
    CGFloat m_base { 1 };
};

} // namespace sf

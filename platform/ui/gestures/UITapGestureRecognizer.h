#pragma once

#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Recognises a number of quick taps with a number of fingers, within a small distance.
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    int numberOfTapsRequired() const { return m_taps; }
    void setNumberOfTapsRequired(int taps) { m_taps = taps < 1 ? 1 : taps; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = touches < 1 ? 1 : touches; }

    bool isDiscrete() const override { return true; }
    std::string className() const override { return "UITapGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
    void reset() override;
    bool isAwaitingMoreTouches() const override { return m_tapsSoFar > 0 && m_tapsSoFar < m_taps; }

    // A finger that moves further than this from where it went down is no tap.
    static constexpr CGFloat allowableMovement = 10;
    // Longest pause between taps of a multiple tap, in seconds.
    static constexpr double maximumTapInterval = 0.35;

private:
    int m_taps { 1 };
    int m_touchesRequired { 1 };
    int m_tapsSoFar { 0 };
    int m_maxTouches { 0 };
    double m_lastUp { -1 };
    CGPoint m_start;
};

} // namespace sf

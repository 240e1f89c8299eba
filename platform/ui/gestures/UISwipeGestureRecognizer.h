/*
 * Declares the swipe recognizer, its direction bits and its fixed length and time limits.
 */
#pragma once

#include "ui/gestures/UIGestureRecognizer.h"

namespace sf {

// Each value is a single bit, so directions can be combined with | into the mask that setDirection
// takes.
enum UISwipeGestureRecognizerDirection : unsigned {
    UISwipeGestureRecognizerDirectionRight = 1u << 0,
    UISwipeGestureRecognizerDirectionLeft = 1u << 1,
    UISwipeGestureRecognizerDirectionUp = 1u << 2,
    UISwipeGestureRecognizerDirectionDown = 1u << 3,
};

// Recognises a quick stroke of at least minimumDistance points, mostly along one of the
// permitted directions.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    unsigned direction() const { return m_direction; }
    void setDirection(unsigned direction) { m_direction = direction; }
    int numberOfTouchesRequired() const { return m_touchesRequired; }
    // Counts below 1 are raised to 1.
    void setNumberOfTouchesRequired(int touches) { m_touchesRequired = touches < 1 ? 1 : touches; }

    bool isDiscrete() const override { return true; }
    std::string className() const override { return "UISwipeGestureRecognizer"; }
    void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent& event) override;

    // Both limits hold for every swipe: the stroke must reach this many root points, within this
    // many seconds of its first touch.
    static constexpr CGFloat minimumDistance = 50;
    static constexpr double maximumDuration = 0.5;

private:
    void evaluate(const UITouchSet& touches, bool final);

    // Only rightward swipes are accepted until setDirection changes the mask.
    unsigned m_direction { UISwipeGestureRecognizerDirectionRight };
    int m_touchesRequired { 1 };
    CGPoint m_start;
    double m_startTime { 0 };
};

} // namespace sf

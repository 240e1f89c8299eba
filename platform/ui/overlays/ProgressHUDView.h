#pragma once

#include <memory>

#include "ui/view/UIView.h"

namespace sf {

class Timer;
class UILabel;

// Draws the state of sf::ProgressHUD: a rounded box in the middle of the window with a
// spinner (turning on the run loop's clock) or an info, success or error mark, and the
// message below it, in the overlay's global colours. While the spinner turns it takes every
// touch, so nothing reaches the screen behind it; a message lets touches through.
class ProgressHUDView : public UIView {
public:
    explicit ProgressHUDView(const CGRect& frame);

    // Follows the overlay's current state.
    void refresh();

    // The box in this view's coordinates, and the spinner's current step (0 to 11).
    CGRect boxFrame() const { return m_box; }
    int spinnerStep() const;
    const UILabel& messageLabel() const { return *m_label; }

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "ProgressHUDView"; }

    static constexpr int kSpinnerSteps = 12;
    static constexpr double kSpinnerPeriod = 1.0;

private:
    void drawSpinner(CGContext& context, CGPoint center, const UIColor& color) const;
    void drawMark(CGContext& context, const CGRect& box, const UIColor& color) const;

    std::shared_ptr<UILabel> m_label;
    std::shared_ptr<Timer> m_spinTimer;
    CGRect m_box;
    CGRect m_mark;
};

} // namespace sf

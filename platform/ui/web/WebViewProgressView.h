#pragma once

#include <memory>

#include "ui/view/UIView.h"

namespace sf {

// A thin load-progress bar: a tinted bar from the left edge, its width the fraction. When the
// fraction reaches 1 the bar fades out; a new fraction below 1 shows it again.
class WebViewProgressView : public UIView {
public:
    static constexpr double barAnimationDuration = 0.27;
    static constexpr double fadeAnimationDuration = 0.27;
    static constexpr double fadeOutDelay = 0.1;

    WebViewProgressView();
    explicit WebViewProgressView(const CGRect& frame);

    float progress() const { return m_progress; }
    void setProgress(float progress, bool animated = false);

    void layoutSubviews() override;
    std::string className() const override { return "WebViewProgressView"; }

private:
    void setUp();
    CGRect barFrame() const;

    std::shared_ptr<UIView> m_bar;
    float m_progress { 0 };
};

} // namespace sf

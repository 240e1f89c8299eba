/*
 * Shows progress as a child bar view whose frame and alpha setProgress animates; layoutSubviews
 * only sets the bar to the current fraction when no animation is running.
 */
#include "ui/web/WebViewProgressView.h"

#include <algorithm>

namespace sf {

WebViewProgressView::WebViewProgressView()
{
    setUp();
}

WebViewProgressView::WebViewProgressView(const CGRect& frame)
    : UIView(frame)
{
    setUp();
}

void WebViewProgressView::setUp()
{
    // Touches pass through the bar to the views below.
    setUserInteractionEnabled(false);
    m_bar = std::make_shared<UIView>(barFrame());
    m_bar->setBackgroundColor({ 22.0 / 255, 126.0 / 255, 251.0 / 255, 1 });
    // The bar stays hidden until setProgress is called with a value below 1.
    m_bar->setAlpha(0);
    addSubview(m_bar);
}

CGRect WebViewProgressView::barFrame() const
{
    // For example, bounds 320 wide at progress 0.25 give a bar 80 points wide, full height.
    return { 0, 0, bounds().size.width * m_progress, bounds().size.height };
}

void WebViewProgressView::layoutSubviews()
{
    // A resize during an animation leaves the bar alone, so the running animation is not cut
    // short.
    if (!m_bar->hasAnimations())
        m_bar->setFrame(barFrame());
}

void WebViewProgressView::setProgress(float progress, bool animated)
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    const bool growing = progress > m_progress;
    m_progress = progress;
    // Only growth animates; a drop, such as a new load starting at 0, jumps back at once.
    const double duration = animated && growing ? barAnimationDuration : 0;
    auto bar = m_bar;
    const CGRect target = barFrame();
    UIView::animateWithDuration(duration, 0, UIViewAnimationOptions::CurveEaseInOut, [bar, target] { bar->setFrame(target); });
    // At 1 the bar fades out after fadeOutDelay; any value below 1 fades it back in.
    if (progress >= 1) {
        UIView::animateWithDuration(animated ? fadeAnimationDuration : 0, animated ? fadeOutDelay : 0,
            UIViewAnimationOptions::CurveEaseInOut, [bar] { bar->setAlpha(0); });
    } else {
        UIView::animateWithDuration(animated ? fadeAnimationDuration : 0, [bar] { bar->setAlpha(1); });
    }
}

} // namespace sf

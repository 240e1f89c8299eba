#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/UIImageView.h"
#include "ui/controls/UIPageControl.h"
#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/scroll/UIScrollView.h"

namespace sf {
class Timer;
}

// An auto-scrolling banner of images loaded from web addresses: one page per image, page dots
// along the bottom, a step to the next page every 2 seconds. Dragging pauses the steps; they
// resume 2 seconds after the strip comes to rest. The timer belongs to the banner and calls it
// weakly; it stops when the banner leaves its window and starts again when it returns.
class CarouselView : public sf::UIView, public sf::UIScrollViewDelegate {
public:
    static constexpr double stepInterval = 2.0;

    static std::shared_ptr<CarouselView> initWithFrame(const sf::CGRect& frame, const std::vector<std::string>& carouseViewArr);
    explicit CarouselView(const sf::CGRect& frame);
    ~CarouselView() override;

    void setupUI(const std::vector<std::string>& images);
    // Every image's tap; it does nothing.
    void imgTapAciton(sf::UITapGestureRecognizer* tap);
    // One timed step to the next page, round to the first after the last.
    void AutoRollScrview();

    void scrollViewWillBeginDragging(sf::UIScrollView&) override;
    void scrollViewDidEndDecelerating(sf::UIScrollView&) override;

    sf::UIScrollView& scrollView() const { return *m_banerScrView; }
    sf::UIPageControl& pageControl() const { return *m_myPageControl; }
    bool isStepping() const;

    void didMoveToWindow() override;
    std::string className() const override { return "CarouselView"; }

private:
    void startTimer();
    void stopTimer();

    std::shared_ptr<sf::UIScrollView> m_banerScrView;
    std::shared_ptr<sf::UIPageControl> m_myPageControl;
    std::shared_ptr<sf::Timer> m_timer;
    bool m_wasInWindow { false };
};

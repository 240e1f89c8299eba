/*
 * Shows a paging strip of web images, one screen-wide page each, with page dots in a 15-point
 * strip at the bottom. A repeating timer calls AutoRollScrview, which moves the strip and the dots
 * to the next page. The scroll delegate callbacks stop the timer when dragging begins and restart
 * it once the strip comes to rest. didMoveToWindow stops and starts it as the banner leaves or
 * enters a window. The timer reaches the banner only through a weak pointer.
 */
#include "widgets/CarouselView.h"

#include <cmath>

#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "foundation/RunLoop.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"

CarouselView::CarouselView(const sf::CGRect& frame)
    : UIView(frame)
{
}

CarouselView::~CarouselView()
{
    stopTimer();
}

std::shared_ptr<CarouselView> CarouselView::initWithFrame(const sf::CGRect& frame, const std::vector<std::string>& images)
{
    auto banner = std::make_shared<CarouselView>(frame);
    // The banner is already owned by a shared_ptr here, which setupUI needs for sharedFrom and for
    // the timer's weak pointer.
    banner->setupUI(images);
    return banner;
}

void CarouselView::setupUI(const std::vector<std::string>& images)
{
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    const sf::CGFloat H = bounds().size.height;
    // startTimer first stops any running timer, so calling setupUI again still leaves one timer.
    startTimer();

    auto self = sf::sharedFrom(this);
    m_banerScrView = std::make_shared<sf::UIScrollView>(sf::CGRect { 0, 0, W, H });
    m_banerScrView->setPagingEnabled(true);
    m_banerScrView->setDelegate(std::static_pointer_cast<sf::UIScrollViewDelegate>(self));
    for (std::size_t i = 0; i < images.size(); ++i) {
        auto imageView = std::make_shared<sf::UIImageView>(sf::CGRect { double(i) * W, 0, W, H });
        imageView->setUserInteractionEnabled(true);
        // Images are tagged 100, 101 and so on, in order.
        imageView->setTag(100 + static_cast<int>(i));
        sf::setImageWithURL(imageView, images[i]);
        UIViewHelper::addGestureRecognizer(0, imageView, &CarouselView::imgTapAciton, self);
        m_banerScrView->addSubview(imageView);
    }
    m_banerScrView->setContentSize({ double(images.size()) * W, H });
    addSubview(m_banerScrView);

    m_myPageControl = std::make_shared<sf::UIPageControl>(sf::CGRect { 0, H - 15, W, 15 });
    m_myPageControl->setTag(1002);
    m_myPageControl->setNumberOfPages(static_cast<int>(images.size()));
    addSubview(m_myPageControl);
}

void CarouselView::imgTapAciton(sf::UITapGestureRecognizer*)
{
}

void CarouselView::AutoRollScrview()
{
    const int pages = m_myPageControl->numberOfPages();
    // An empty banner has nowhere to go.
    if (pages == 0)
        return;
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    // The page is read back from the offset, truncated. With an offset of 780 and W 390 this is
    // page 2; with 3 pages, next wraps to 0.
    const int current = static_cast<int>(m_banerScrView->contentOffset().x / W);
    const int next = current == pages - 1 ? 0 : current + 1;
    m_myPageControl->setCurrentPage(next);
    // The page dot is set before the animated scroll starts.
    m_banerScrView->setContentOffset({ next * W, 0 }, true);
}

void CarouselView::scrollViewWillBeginDragging(sf::UIScrollView&)
{
    stopTimer();
}

void CarouselView::scrollViewDidEndDecelerating(sf::UIScrollView&)
{
    startTimer();
}

bool CarouselView::isStepping() const
{
    return m_timer && m_timer->isValid();
}

void CarouselView::startTimer()
{
    stopTimer();
    // Left empty when the banner is not owned by a shared_ptr; then the timer ticks but does
    // nothing.
    std::weak_ptr<CarouselView> weak;
    if (!weak_from_this().expired())
        weak = sf::sharedFrom(this);
    m_timer = sf::Timer::scheduled(stepInterval, true, [weak](sf::Timer&) {
        if (auto self = weak.lock())
            self->AutoRollScrview();
    });
}

void CarouselView::stopTimer()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

void CarouselView::didMoveToWindow()
{
    const bool inWindow = window() != nullptr;
    // Only a change of window state acts, so repeated calls with the same state leave the timer
    // alone.
    if (m_wasInWindow && !inWindow)
        stopTimer();
    else if (inWindow && !m_wasInWindow && !isStepping() && !(m_banerScrView && m_banerScrView->isDragging()))
        startTimer();
    m_wasInWindow = inWindow;
}

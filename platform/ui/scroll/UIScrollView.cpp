/*
 * Keeps the content offset as the bounds origin, held between a minimum and a maximum that the
 * insets and the content size decide, and animates it on a 60 Hz timer of the main run loop with
 * an ease-out curve. Every change of the origin goes through didScroll, which lays out, moves the
 * indicators and then notifies the subclass hook, the refresh header, the refresh footer and the
 * delegate, in that order. Indicators are made on first need and placed only while a drag or an
 * animation runs; they are hidden when an animation finishes. The footer hears of content size
 * changes, and both controls hear of frame changes.
 */
#include "ui/scroll/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

namespace sf {

namespace {

constexpr CGFloat kIndicatorThickness = 2.5;
constexpr CGFloat kIndicatorMargin = 3;
constexpr CGFloat kIndicatorMinimumLength = 36;

CGFloat easeOut(CGFloat t)
{
    // Cubic ease-out: t = 0.5 gives 1 - 0.125 = 0.875, so most of the distance is covered early.
    return 1 - std::pow(1 - t, 3);
}

} // namespace

UIScrollView::UIScrollView()
{
    setUp();
}

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame)
{
    setUp();
}

UIScrollView::~UIScrollView()
{
    // Stops the frame timer; its closure holds the view only weakly.
    if (m_animationTimer)
        m_animationTimer->invalidate();
}

void UIScrollView::setUp()
{
    // Clipping keeps content outside the visible offset window from being drawn.
    setClipsToBounds(true);
    installPan();
}

void UIScrollView::setContentSize(CGSize size)
{
    // An unchanged size returns early: no footer notice and no layout.
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    if (m_refreshFooter)
        m_refreshFooter->scrollViewContentSizeDidChange(*this);
    setNeedsLayout();
}

void UIScrollView::setContentOffset(CGPoint offset)
{
    // A direct offset stops any animation, so a running settle does not overwrite it on its next
    // frame.
    stopAnimation();
    setBounds({ offset, bounds().size });
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated)
{
    // A view that no shared_ptr owns jumps straight to the offset.
    if (!animated || weak_from_this().expired()) {
        setContentOffset(offset);
        return;
    }
    animateOffset(offset, 0.3, false);
}

void UIScrollView::setContentInset(const UIEdgeInsets& inset)
{
    if (inset == m_contentInset)
        return;
    m_contentInset = inset;
    setNeedsLayout();
}

void UIScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    // The pan recognizer is disabled along with the flag; it is created in setUp, so it exists
    // from construction on.
    m_pan->setEnabled(enabled);
}

CGPoint UIScrollView::minimumContentOffset() const
{
    return { -m_contentInset.left, -m_contentInset.top };
}

CGPoint UIScrollView::maximumContentOffset() const
{
    CGSize size = bounds().size;
    CGPoint min = minimumContentOffset();
    // The maximum never falls below the minimum. For example, content 300 tall in bounds 500 tall
    // with zero insets gives max(0, -200) = 0, so there is no room to scroll.
    return { std::max(min.x, m_contentSize.width + m_contentInset.right - size.width),
        std::max(min.y, m_contentSize.height + m_contentInset.bottom - size.height) };
}

CGPoint UIScrollView::clampedContentOffset(CGPoint offset) const
{
    CGPoint min = minimumContentOffset();
    CGPoint max = maximumContentOffset();
    return { std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y) };
}

bool UIScrollView::scrollsVertically() const
{
    // Scrolling is possible when the content overhangs the visible area, or when always-bounce is
    // set even for short content.
    return m_alwaysBounceVertical || maximumContentOffset().y > minimumContentOffset().y;
}

bool UIScrollView::scrollsHorizontally() const
{
    return m_alwaysBounceHorizontal || maximumContentOffset().x > minimumContentOffset().x;
}

bool UIScrollView::canScrollAlong(CGPoint movement) const
{
    if (!m_scrollEnabled)
        return false;
    // The dominant axis decides. Equal magnitudes, including no movement, count as vertical.
    if (std::fabs(movement.x) > std::fabs(movement.y))
        return scrollsHorizontally();
    return scrollsVertically();
}

void UIScrollView::setBounds(const CGRect& newBounds)
{
    CGPoint old = bounds().origin;
    UIView::setBounds(newBounds);
    // Only an origin change counts as a scroll; a size-only change notifies no one.
    if (bounds().origin == old)
        return;
    didScroll();
}

void UIScrollView::didScroll()
{
    setNeedsLayout();
    updateIndicators();
    contentOffsetDidChange();
    if (m_refreshHeader)
        m_refreshHeader->scrollViewDidScroll(*this);
    if (m_refreshFooter)
        m_refreshFooter->scrollViewDidScroll(*this);
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
}

// A new frame changes the visible size and with it the maximum offset, so both refresh controls
// reposition.
void UIScrollView::setFrame(const CGRect& frame)
{
    UIView::setFrame(frame);
    if (m_refreshHeader)
        m_refreshHeader->scrollViewContentSizeDidChange(*this);
    if (m_refreshFooter)
        m_refreshFooter->scrollViewContentSizeDidChange(*this);
}

void UIScrollView::layoutSubviews()
{
    // Indicators stay above whatever the content added since.
    if (m_verticalIndicator)
        bringSubviewToFront(m_verticalIndicator.get());
    if (m_horizontalIndicator)
        bringSubviewToFront(m_horizontalIndicator.get());
}

void UIScrollView::setRefreshHeader(std::shared_ptr<UIRefreshHeader> header)
{
    if (m_refreshHeader == header)
        return;
    if (m_refreshHeader)
        m_refreshHeader->removeFromSuperview();
    m_refreshHeader = std::move(header);
    if (m_refreshHeader) {
        // Index 0 keeps the control behind all the content.
        insertSubview(m_refreshHeader, 0);
        m_refreshHeader->scrollViewContentSizeDidChange(*this);
    }
}

void UIScrollView::setRefreshFooter(std::shared_ptr<UIRefreshFooter> footer)
{
    if (m_refreshFooter == footer)
        return;
    if (m_refreshFooter) {
        // The old footer is told it is leaving while it is still a subview.
        m_refreshFooter->willLeaveScrollView(*this);
        m_refreshFooter->removeFromSuperview();
    }
    m_refreshFooter = std::move(footer);
    if (m_refreshFooter) {
        insertSubview(m_refreshFooter, 0);
        m_refreshFooter->didEnterScrollView(*this);
    }
}

void UIScrollView::animateOffset(CGPoint to, double duration, bool decelerating)
{
    auto& loop = RunLoop::main();
    // A new animation replaces any current one, starts from the current offset, and reuses a timer
    // that is still running.
    m_animation = OffsetAnimation { contentOffset(), to, loop.now(), duration, decelerating };
    if (!m_animationTimer || !m_animationTimer->isValid()) {
        auto weak = weakFrom(this);
        m_animationTimer = Timer::scheduled(1.0 / 60, true, [weak](Timer&) {
            if (auto self = weak.lock())
                self->stepAnimation();
        });
    }
    updateIndicators();
}

void UIScrollView::stepAnimation()
{
    if (!m_animation)
        return;
    OffsetAnimation animation = *m_animation;
    // A zero duration completes on the first frame.
    double t = animation.duration > 0 ? (RunLoop::main().now() - animation.start) / animation.duration : 1;
    t = std::clamp(t, 0.0, 1.0);
    CGFloat e = easeOut(t);
    CGPoint point { lerp(animation.from.x, animation.to.x, e), lerp(animation.from.y, animation.to.y, e) };
    CGPoint before = contentOffset();
    UIView::setBounds({ point, bounds().size });
    if (contentOffset() != before)
        didScroll();
    if (t < 1 || !m_animation)
        return;
    m_animation.reset();
    if (m_animationTimer)
        m_animationTimer->invalidate();
    m_animationTimer.reset();
    // The end callback depends on how the animation began: a settle after a drag reports the end
    // of decelerating; setContentOffset(animated) reports the end of the scrolling animation.
    hideIndicators();
    if (auto d = delegate()) {
        if (animation.decelerating)
            d->scrollViewDidEndDecelerating(*this);
        else
            d->scrollViewDidEndScrollingAnimation(*this);
    }
}

void UIScrollView::stopAnimation()
{
    m_animation.reset();
    if (m_animationTimer)
        m_animationTimer->invalidate();
    m_animationTimer.reset();
}

void UIScrollView::updateIndicators()
{
    bool moving = m_dragging || m_animation.has_value();
    // When nothing moves, the indicators are left as they are.
    if (!moving)
        return;
    CGRect b = bounds();
    CGPoint min = minimumContentOffset();
    CGPoint max = maximumContentOffset();
    auto place = [&](std::shared_ptr<UIView>& indicator, bool vertical) {
        bool wanted = vertical ? (m_showsVerticalIndicator && max.y > min.y)
                               : (m_showsHorizontalIndicator && max.x > min.x);
        if (!wanted) {
            if (indicator)
                indicator->setHidden(true);
            return;
        }
        if (!indicator) {
            indicator = std::make_shared<UIView>();
            indicator->setBackgroundColor(UIColor::blackColor().colorWithAlphaComponent(0.35));
            indicator->layer().setCornerRadius(kIndicatorThickness / 2);
            indicator->setUserInteractionEnabled(false);
            addSubview(indicator);
        }
        CGFloat visible = vertical ? b.height() : b.width();
        CGFloat content = vertical ? m_contentSize.height + m_contentInset.top + m_contentInset.bottom
                                   : m_contentSize.width + m_contentInset.left + m_contentInset.right;
        CGFloat track = visible - 2 * kIndicatorMargin;
        // The length is proportional to the share of the content that is visible. With visible 500
        // and content 2000, track 494 gives 494 * 500 / 2000 = 123.5, kept between 36 and 494.
        CGFloat length = std::clamp(track * visible / std::max(content, 1.0), std::min(kIndicatorMinimumLength, track), track);
        CGFloat offset = vertical ? b.origin.y : b.origin.x;
        CGFloat low = vertical ? min.y : min.x;
        CGFloat high = vertical ? max.y : max.x;
        // "wanted" guarantees high > low, so the division is defined. At offset 750 of 0..1500,
        // fraction 0.5 puts the indicator at 750 + 3 + 0.5 * (494 - 123.5) = 938.25. The offset is
        // added because indicators live in content coordinates and must look fixed on screen.
        CGFloat fraction = std::clamp((offset - low) / (high - low), 0.0, 1.0);
        CGFloat along = offset + kIndicatorMargin + fraction * (track - length);
        indicator->setHidden(false);
        if (vertical)
            indicator->setFrame({ b.origin.x + b.width() - kIndicatorThickness - kIndicatorMargin, along, kIndicatorThickness, length });
        else
            indicator->setFrame({ along, b.origin.y + b.height() - kIndicatorThickness - kIndicatorMargin, length, kIndicatorThickness });
        bringSubviewToFront(indicator.get());
    };
    place(m_verticalIndicator, true);
    place(m_horizontalIndicator, false);
}

void UIScrollView::hideIndicators()
{
    if (m_verticalIndicator)
        m_verticalIndicator->setHidden(true);
    if (m_horizontalIndicator)
        m_horizontalIndicator->setHidden(true);
}

} // namespace sf

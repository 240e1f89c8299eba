// Finger dragging of a scroll view: the gated pan, rubber-banding and the settle that follows.
#include <algorithm>
#include <cmath>

#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"
#include "ui/scroll/UIScrollView.h"

namespace sf {

namespace {

// How far content follows a finger beyond its edge: less and less, never past one dimension.
CGFloat rubberBand(CGFloat overshoot, CGFloat dimension)
{
    // A zero or negative dimension gives no give at all. For example, an overshoot of -100 against
    // a dimension of 500 gives x * 0.55 / 500 = 0.11, then 1 - 1 / 1.11 ≈ 0.099, times 500 ≈
    // -49.5: the content follows about half the finger. The result grows ever more slowly toward,
    // but never reaches, the dimension.
    if (dimension <= 0)
        return 0;
    CGFloat sign = overshoot < 0 ? -1 : 1;
    CGFloat x = std::fabs(overshoot);
    return sign * (1 - 1 / (x * 0.55 / dimension + 1)) * dimension;
}

// Inside [min, max] the raw offset passes unchanged. Beyond an edge it is banded from that edge,
// or pinned to it when bouncing is off. With min 0, raw -100 and dimension 500, the result is
// about -49.5.
CGFloat bandAxis(CGFloat raw, CGFloat min, CGFloat max, CGFloat dimension, bool bounces)
{
    if (raw < min)
        return bounces ? min + rubberBand(raw - min, dimension) : min;
    if (raw > max)
        return bounces ? max + rubberBand(raw - max, dimension) : max;
    return raw;
}

// The bounce-back and paging settle uses 0.3 s, a flick inside the bounds 0.6 s, and 100 is the
// speed past which paging turns toward the flick rather than the nearer page.
constexpr double kSettleDuration = 0.3;
constexpr double kDecelerationDuration = 0.6;
// Seconds of the finger's speed that a flick carries the content on.
constexpr double kFlickCarry = 0.35;
constexpr CGFloat kFlickVelocity = 100;

} // namespace

void UIScrollView::GatedPan::touchesBegan(const UITouchSet& touches, UIEvent& event)
{
    // Only the first finger to land sets the start, since numberOfTouches() is still 0 before the
    // base class takes these touches; the hysteresis is measured from there.
    if (!touches.empty() && numberOfTouches() == 0)
        m_start = touches.front()->rootLocation();
    UIPanGestureRecognizer::touchesBegan(touches, event);
}

void UIScrollView::GatedPan::touchesMoved(const UITouchSet& touches, UIEvent& event)
{
    // Once refused, later moves never reach the base recognizer, so it cannot begin for this touch
    // sequence.
    if (m_refused)
        return;
    // The gate is asked only while the recognizer is still Possible and the finger has travelled
    // at least the hysteresis. Shorter moves go straight to the base class.
    if (state() == UIGestureRecognizerState::Possible && !touches.empty() && m_gate) {
        CGPoint now = touches.front()->rootLocation();
        CGPoint movement { now.x - m_start.x, now.y - m_start.y };
        if (std::hypot(movement.x, movement.y) >= hysteresis && !m_gate(movement, touches.front()->view())) {
            m_refused = true;
            setState(UIGestureRecognizerState::Failed);
            return;
        }
    }
    UIPanGestureRecognizer::touchesMoved(touches, event);
}

void UIScrollView::GatedPan::touchesEnded(const UITouchSet& touches, UIEvent& event)
{
    UIPanGestureRecognizer::touchesEnded(touches, event);
    // When the last finger lifts after a refusal, the refused flag clears so the next touch
    // sequence meets the gate afresh.
    if (m_refused && numberOfTouches() == 0)
        reset();
}

void UIScrollView::GatedPan::reset()
{
    m_refused = false;
    UIPanGestureRecognizer::reset();
}

void UIScrollView::installPan()
{
    m_pan = std::make_shared<GatedPan>([this](CGPoint movement, UIView* touched) { return gateAllows(movement, touched); });
    // Once the pan recognises, the touches that reached the content are cancelled there.
    m_pan->setCancelsTouchesInView(true);
    m_pan->addAction([this](UIGestureRecognizer& recognizer) { handlePan(static_cast<UIPanGestureRecognizer&>(recognizer)); });
    addGestureRecognizer(m_pan);
}

bool UIScrollView::gateAllows(CGPoint movement, UIView* touched) const
{
    // The drag is refused when this view cannot move along the finger's dominant axis. It is also
    // refused when any scroll view between the touched view and this one can, so the nested one
    // scrolls instead.
    if (!canScrollAlong(movement))
        return false;
    // The innermost scroll view that can follow the finger takes the drag.
    for (UIView* view = touched; view && view != this; view = view->superview()) {
        if (auto* inner = dynamic_cast<UIScrollView*>(view); inner && inner->canScrollAlong(movement))
            return false;
    }
    return true;
}

CGPoint UIScrollView::rubberBanded(CGPoint raw) const
{
    CGPoint min = minimumContentOffset();
    CGPoint max = maximumContentOffset();
    CGSize size = bounds().size;
    // An axis that does not scroll keeps its current offset, whatever the raw value says.
    CGPoint result = contentOffset();
    if (scrollsHorizontally())
        result.x = bandAxis(raw.x, min.x, max.x, size.width, m_bounces);
    if (scrollsVertically())
        result.y = bandAxis(raw.y, min.y, max.y, size.height, m_bounces);
    return result;
}

CGPoint UIScrollView::settleTarget(CGPoint velocity) const
{
    CGPoint offset = contentOffset();
    if (m_pagingEnabled) {
        // One page at most from where the drag began, in the direction of the flick or the nearer page.
        CGSize page = bounds().size;
        // Page numbers are counted from offset 0. With a width of 320, a start of 0 and now at
        // 100, no flick rounds to page 0; a flick above 100 rounds up to page 1 (offset 320). The
        // clamp keeps the result within one page of the start.
        auto pageAxis = [](CGFloat now, CGFloat start, CGFloat v, CGFloat size) {
            if (size <= 0)
                return now;
            CGFloat startPage = std::round(start / size);
            CGFloat target = std::round(now / size);
            if (v < -kFlickVelocity)
                target = std::floor(now / size);
            else if (v > kFlickVelocity)
                target = std::ceil(now / size);
            return std::clamp(target, startPage - 1, startPage + 1) * size;
        };
        // Velocities are negated because the offset moves against the finger.
        CGPoint target { pageAxis(offset.x, m_dragStartOffset.x, -velocity.x, page.width),
            pageAxis(offset.y, m_dragStartOffset.y, -velocity.y, page.height) };
        return clampedContentOffset(target);
    }
    CGPoint clamped = clampedContentOffset(offset);
    if (clamped != offset)
        return clamped; // bounce back from beyond an edge
    // Inside the bounds, a flick carries on for 0.35 s of its speed: a finger moving up at -1000
    // adds 350 to the offset, and the clamp stops it at the edge.
    return clampedContentOffset({ offset.x - velocity.x * kFlickCarry, offset.y - velocity.y * kFlickCarry });
}

void UIScrollView::handlePan(UIPanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case UIGestureRecognizerState::Began: {
        // The decision is taken once, at Began, so disabling scrolling in mid-gesture does not cut
        // a drag already running.
        m_panRefused = !m_scrollEnabled;
        if (m_panRefused)
            return;
        // A finger drag that begins during a wheel turn ends the wheel drag first, so its end
        // callbacks run before the new drag's begin callbacks.
        if (m_wheelDragging)
            endWheelDrag();
        beginDrag();
        break;
    }
    case UIGestureRecognizerState::Changed: {
        if (m_panRefused || !m_dragging)
            return;
        CGPoint t = pan.translationInView(this);
        // The finger's translation is subtracted: a finger pulled down by 40 lowers the raw offset
        // by 40.
        CGPoint raw { m_dragStartOffset.x - t.x, m_dragStartOffset.y - t.y };
        setBounds({ rubberBanded(raw), bounds().size });
        break;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        if (m_panRefused || !m_dragging)
            return;
        // A cancelled pan settles with zero velocity, so it bounces back or pages to the nearer
        // page but never flicks.
        endDrag(pan.state() == UIGestureRecognizerState::Ended ? pan.velocityInView(this) : CGPoint {});
        break;
    }
    default:
        break;
    }
}

void UIScrollView::beginDrag()
{
    // Any running settle is stopped so the drag starts where the content is shown. The offset
    // recorded here is the base for every later raw offset.
    stopAnimation();
    m_dragging = true;
    m_dragStartOffset = contentOffset();
    scrollViewWillBeginDraggingInternal();
    if (m_refreshFooter)
        m_refreshFooter->scrollViewWillBeginDragging(*this);
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
    updateIndicators();
}

void UIScrollView::endDrag(CGPoint velocity)
{
    m_dragging = false;
    // An axis that does not scroll can neither flick nor page.
    if (!scrollsHorizontally())
        velocity.x = 0;
    if (!scrollsVertically())
        velocity.y = 0;
    if (m_refreshHeader)
        m_refreshHeader->scrollViewDidEndDragging(*this);
    if (m_refreshFooter)
        m_refreshFooter->scrollViewDidEndDragging(*this);
    // The header may have moved the content (a refresh began); settle from where it is now.
    CGPoint target = settleTarget(velocity);
    // As with an animated setContentOffset, a view that no shared_ptr owns does not animate the
    // settle; it stays where it is and its indicators are hidden.
    bool willDecelerate = target != contentOffset() && !weak_from_this().expired();
    if (willDecelerate) {
        // Only a non-paging drag that ended inside the bounds counts as a flick and gets the
        // longer deceleration. Bounce-backs and page turns use the shorter settle.
        bool flick = !m_pagingEnabled && clampedContentOffset(contentOffset()) == contentOffset();
        animateOffset(target, flick ? kDecelerationDuration : kSettleDuration, true);
    } else {
        hideIndicators();
    }
    if (auto d = delegate())
        d->scrollViewDidEndDragging(*this, willDecelerate);
}

} // namespace sf

/*
 * Routes pointer input into a view tree through one shared dispatcher that keeps the current
 * touches, the recognizers gathered when they began, and any start held back by a scroll view. A
 * Began call hit-tests each point, counts repeated taps, collects recognizers and may start a
 * delay timer. Later phases update the touches in order and go through deliver, which feeds
 * recognizers before the hit view. Ended or Cancelled clears the tracking for the next touch, and
 * a Began that arrives while touches are tracked cancels the old ones first. Wheel steps skip all
 * of this and walk up from the hit view.
 */
#include "ui/controllers/UITouchDispatcher.h"

#include <cmath>

#include "foundation/RunLoop.h"
#include "ui/controls/UIControl.h"
#include "ui/gestures/UIGestureRecognizer.h"
#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// Two taps this close in time and place count as one multiple tap.
constexpr double multiTapInterval = 0.35;
constexpr CGFloat multiTapDistance = 45;

// Began, Changed and Ended count as recognised. A recognizer that is still Possible, or that
// Failed or was Cancelled, does not win the touch.
bool recognized(const UIGestureRecognizer& r)
{
    auto s = r.state();
    return s == UIGestureRecognizerState::Began || s == UIGestureRecognizerState::Changed
        || s == UIGestureRecognizerState::Ended;
}

} // namespace

UITouchDispatcher& UITouchDispatcher::shared()
{
    // A function-local static built on first use, so dispatchTouch and direct callers share the
    // same tracking state.
    static UITouchDispatcher dispatcher;
    return dispatcher;
}

void dispatchTouch(const std::shared_ptr<UIView>& root, UITouchPhase phase, CGPoint point)
{
    UITouchDispatcher::shared().dispatch(root, phase, point);
}

bool dispatchWheel(const std::shared_ptr<UIView>& root, const UIWheelEvent& event)
{
    if (!root)
        return false;
    // Layout runs first so that hit-testing sees current frames.
    root->layoutIfNeeded();
    for (UIView* view = root->hitTest(event.location, nullptr); view; view = view->superview()) {
        if (view->wheelScrolled(event))
            return true;
    }
    return false;
}

void UITouchDispatcher::dispatch(const std::shared_ptr<UIView>& root, UITouchPhase phase, CGPoint point)
{
    dispatch(root, phase, std::vector<CGPoint> { point });
}

void UITouchDispatcher::dispatch(const std::shared_ptr<UIView>& root, UITouchPhase phase, const std::vector<CGPoint>& points)
{
    if (!root || points.empty())
        return;
    double now = RunLoop::main().now();
    if (phase == UITouchPhase::Began) {
        // A Began while fingers are still tracked ends the old gesture with Cancelled before any
        // state is reset.
        if (!m_touches.empty())
            cancelAll();
        m_root = root;
        m_viewCancelled = false;
        dropHeldBegan();
        // Only the first point is compared. Example: a Began 0.2 s after the last touch ended and
        // 30 points from where it ended gives tap count 2. After 0.4 s, or 50 points away, the
        // count restarts at 1.
        bool repeat = m_tapCount > 0 && now - m_lastTapTime <= multiTapInterval
            && std::hypot(points[0].x - m_lastTapPoint.x, points[0].y - m_lastTapPoint.y) <= multiTapDistance;
        m_tapCount = repeat ? m_tapCount + 1 : 1;
        for (const CGPoint& p : points) {
            auto touch = std::make_shared<UITouch>(root, p, now);
            touch->setTapCount(m_tapCount);
            UIView* hit = root->hitTest(p, nullptr);
            // A point that hits nothing leaves the touch without a view, and deliver then skips
            // the view stage for it.
            if (hit)
                touch->setView(hit->sharedView());
            m_touches.push_back(touch);
        }
        // Recognizers of the hit view and its ancestors, nearest first. A tap recognizer
        // above a control leaves taps on the control to the control.
        m_recognizers.clear();
        // Only the first touch's hit view decides which recognizers take part, even when several
        // points begin together.
        UIView* hit = m_touches.front()->view();
        bool onControl = dynamic_cast<UIControl*>(hit) != nullptr;
        for (UIView* v = hit; v; v = v->superview()) {
            for (auto& recognizer : v->gestureRecognizers()) {
                if (!recognizer->isEnabled())
                    continue;
                if (onControl && v != hit && dynamic_cast<UITapGestureRecognizer*>(recognizer.get()))
                    continue;
                if (auto delegate = recognizer->delegate();
                    delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *m_touches.front()))
                    continue;
                m_recognizers.push_back(recognizer);
            }
        }
        holdBeganIfDelayed(hit);
        deliver(phase, m_touches);
        return;
    }
    if (m_touches.empty())
        return;
    // Points pair with touches by index, and any surplus points are ignored.
    for (std::size_t i = 0; i < m_touches.size() && i < points.size(); ++i)
        m_touches[i]->update(phase, points[i], now);
    // Touches with no new point keep their last location. On Moved they become Stationary, and any
    // other phase applies to them unchanged.
    for (std::size_t i = points.size(); i < m_touches.size(); ++i)
        m_touches[i]->update(phase == UITouchPhase::Moved ? UITouchPhase::Stationary : phase,
            m_touches[i]->rootLocation(), now);
    // The copy keeps the delivered set intact if a callback starts a new touch or calls cancelAll,
    // both of which clear m_touches.
    auto touches = m_touches;
    deliver(phase, touches);
    if (phase == UITouchPhase::Ended || phase == UITouchPhase::Cancelled) {
        m_lastTapTime = now;
        m_lastTapPoint = touches.front()->rootLocation();
        for (auto& weak : m_recognizers) {
            auto recognizer = weak.lock();
            // A Possible recognizer that reports it is awaiting more touches keeps its progress
            // into the next touch. Every other recognizer is reset.
            if (recognizer && !(recognizer->state() == UIGestureRecognizerState::Possible && recognizer->isAwaitingMoreTouches()))
                recognizer->reset();
        }
        m_recognizers.clear();
        m_touches.clear();
        dropHeldBegan();
    }
}

void UITouchDispatcher::holdBeganIfDelayed(UIView* hit)
{
    // The search starts at the superview, so a scroll view that is itself the hit view holds
    // nothing. Only the nearest scroll view that qualifies holds the start.
    for (UIView* v = hit ? hit->superview() : nullptr; v; v = v->superview()) {
        auto* scroll = dynamic_cast<UIScrollView*>(v);
        if (!scroll || !scroll->delaysContentTouches() || !scroll->isScrollEnabled())
            continue;
        m_beganHeld = true;
        m_holdingScrollView = std::static_pointer_cast<UIScrollView>(scroll->sharedView());
        // When the delay passes, the held start is delivered only if it is still held and no
        // recognizer has cancelled the view.
        m_releaseTimer = Timer::scheduled(UIScrollView::kContentTouchDelay, false, [this](Timer&) {
            if (m_beganHeld && !m_viewCancelled)
                releaseHeldBegan();
        });
        return;
    }
}

bool UITouchDispatcher::holdStands() const
{
    auto scroll = m_holdingScrollView.lock();
    if (!scroll)
        return false;
    // With the scroll view gone, the hold ends. Otherwise it stands while the pan is Possible,
    // Began, Changed or Ended.
    auto state = scroll->panGestureRecognizer().state();
    return state != UIGestureRecognizerState::Failed && state != UIGestureRecognizerState::Cancelled;
}

void UITouchDispatcher::releaseHeldBegan()
{
    // The hold is cleared first so that later phases of this touch go straight to the view.
    dropHeldBegan();
    if (m_touches.empty())
        return;
    if (auto view = m_touches.front()->viewPtr()) {
        UIEvent event(m_touches, RunLoop::main().now());
        // The held start goes only to the view, with the touches' current positions, because the
        // recognizers already saw Began.
        view->touchesBegan(m_touches, &event);
    }
}

void UITouchDispatcher::dropHeldBegan()
{
    m_beganHeld = false;
    m_holdingScrollView.reset();
    m_releaseTimer.reset();
}

void UITouchDispatcher::deliver(UITouchPhase phase, const UITouchSet& changed)
{
    UIEvent event(m_touches, RunLoop::main().now());
    // Recognizers see the touches first; the first to recognise excludes the others.
    std::shared_ptr<UIGestureRecognizer> winner;
    // A recognizer that recognised in an earlier phase is the winner before anything is fed this
    // pass, and only that recognizer receives the touches.
    for (auto& weak : m_recognizers) {
        auto r = weak.lock();
        if (r && recognized(*r)) {
            winner = r;
            break;
        }
    }
    auto recognizers = m_recognizers;
    for (auto& weak : recognizers) {
        auto r = weak.lock();
        if (!r || !r->view() || (winner && r != winner))
            continue;
        auto state = r->state();
        if (state == UIGestureRecognizerState::Failed || state == UIGestureRecognizerState::Cancelled)
            continue;
        // A discrete recognizer that has Ended is finished. Continuous ones that Ended still
        // receive the touches.
        if (state == UIGestureRecognizerState::Ended && r->isDiscrete())
            continue;
        switch (phase) {
        case UITouchPhase::Began:
            r->touchesBegan(changed, event);
            break;
        case UITouchPhase::Moved:
        case UITouchPhase::Stationary:
            r->touchesMoved(changed, event);
            break;
        case UITouchPhase::Ended:
            r->touchesEnded(changed, event);
            break;
        case UITouchPhase::Cancelled:
            r->touchesCancelled(changed, event);
            break;
        }
        // The first to recognise during this pass cancels every other listed recognizer, including
        // ones earlier in the loop that were already fed.
        if (!winner && recognized(*r)) {
            winner = r;
            for (auto& other : m_recognizers) {
                auto o = other.lock();
                if (o && o != r)
                    o->cancel();
            }
        }
    }

    auto view = changed.front()->viewPtr();
    // The view is cancelled at most once per touch: m_viewCancelled keeps every later phase from
    // reaching the view.
    if (winner && winner->cancelsTouchesInView() && !m_viewCancelled) {
        m_viewCancelled = true;
        // A start still held back was never heard, so there is nothing to cancel.
        if (view && phase != UITouchPhase::Began && !m_beganHeld)
            view->touchesCancelled(changed, &event);
        dropHeldBegan();
        return;
    }
    if (m_viewCancelled || !view)
        return;
    // While a start is held, another Began is swallowed and Cancelled drops the hold silently.
    // Moved waits while the pan may still take the touch. Ended, or a pan that is ruled out,
    // releases the start first. Example: a tap lifted before the delay delivers Began and then
    // Ended to the view.
    if (m_beganHeld) {
        if (phase == UITouchPhase::Began)
            return;
        if (phase == UITouchPhase::Cancelled) {
            dropHeldBegan();
            return;
        }
        if (phase != UITouchPhase::Ended && holdStands())
            return;
        releaseHeldBegan();
    }
    switch (phase) {
    case UITouchPhase::Began:
        view->touchesBegan(changed, &event);
        break;
    case UITouchPhase::Moved:
    case UITouchPhase::Stationary:
        view->touchesMoved(changed, &event);
        break;
    case UITouchPhase::Ended:
        view->touchesEnded(changed, &event);
        break;
    case UITouchPhase::Cancelled:
        view->touchesCancelled(changed, &event);
        break;
    }
}

void UITouchDispatcher::cancelAll()
{
    // With nothing tracked there is nothing to cancel.
    if (m_touches.empty())
        return;
    auto touches = m_touches;
    double now = RunLoop::main().now();
    for (auto& touch : touches)
        touch->update(UITouchPhase::Cancelled, touch->rootLocation(), now);
    deliver(UITouchPhase::Cancelled, touches);
    // Unlike the Ended path, every recognizer is reset here, including one that awaits more
    // touches.
    for (auto& weak : m_recognizers) {
        if (auto recognizer = weak.lock())
            recognizer->reset();
    }
    m_recognizers.clear();
    m_touches.clear();
}

} // namespace sf

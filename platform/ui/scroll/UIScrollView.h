#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "foundation/RunLoop.h"
#include "ui/gestures/UIPanGestureRecognizer.h"
#include "ui/view/UIView.h"

namespace sf {

class UIScrollView;
class UIRefreshHeader;
class UIRefreshFooter;

// What a scroll view tells its delegate; every method is optional.
class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView&) { }
    virtual void scrollViewWillBeginDragging(UIScrollView&) { }
    virtual void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) { }
    virtual void scrollViewDidEndDecelerating(UIScrollView&) { }
    virtual void scrollViewDidEndScrollingAnimation(UIScrollView&) { }
};

// A view whose bounds origin (the content offset) moves over a larger content. Dragging runs
// through an internal pan recognizer, not through the touch methods: a subclass or an app
// hook may override touchesBegan/Moved/Ended (for instance to pass them to the next responder
// first) and the view still scrolls. Settling, paging and animated offsets run on timers of
// the main run loop, so a manual clock steps them.
class UIScrollView : public UIView {
public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);
    ~UIScrollView() override;

    CGSize contentSize() const { return m_contentSize; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated: moves there in a short ease-out, then scrollViewDidEndScrollingAnimation.
    void setContentOffset(CGPoint offset, bool animated);
    UIEdgeInsets contentInset() const { return m_contentInset; }
    void setContentInset(const UIEdgeInsets& inset);

    // The offsets the content rests between (the insets and the content size decide them).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // The nearest resting offset to a point.
    CGPoint clampedContentOffset(CGPoint offset) const;

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { m_pagingEnabled = enabled; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool value) { m_alwaysBounceVertical = value; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool value) { m_alwaysBounceHorizontal = value; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontalIndicator = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVerticalIndicator = shows; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    // Holds back the start of a touch on the content until it is clear the finger does not
    // scroll: a tap shorter than the delay reaches the content as press and release at once.
    bool delaysContentTouches() const { return m_delaysContentTouches; }
    void setDelaysContentTouches(bool delays) { m_delaysContentTouches = delays; }
    static constexpr double kContentTouchDelay = 0.15;
    // A wheel gives its steps closer together than this while it turns; a longer pause ends
    // the drag it makes.
    static constexpr double kWheelRestSeconds = 0.12;

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_animation && m_animation->decelerating; }
    bool isAnimatingOffset() const { return m_animation.has_value(); }

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<UIScrollViewDelegate> delegate) { m_delegate = std::move(delegate); }

    UIPanGestureRecognizer& panGestureRecognizer() const { return *m_pan; }

    // Pull-to-refresh and load-more controls; the scroll view holds them as subviews.
    UIRefreshHeader* refreshHeader() const { return m_refreshHeader.get(); }
    void setRefreshHeader(std::shared_ptr<UIRefreshHeader> header);
    UIRefreshFooter* refreshFooter() const { return m_refreshFooter.get(); }
    void setRefreshFooter(std::shared_ptr<UIRefreshFooter> footer);

    // Whether a drag along this direction (a movement of the finger) can move the content.
    bool canScrollAlong(CGPoint movement) const;

    // Scrolls like a drag of the same distance, with the same callbacks around it.
    bool wheelScrolled(const UIWheelEvent& event) override;

    void setBounds(const CGRect& bounds) override;
    void setFrame(const CGRect& frame) override;
    void layoutSubviews() override;
    std::string className() const override { return "UIScrollView"; }

    // A pan recognizer that fails instead of beginning when its gate says no to the first
    // movement past the hysteresis (the movement in root coordinates and the touched view).
    class GatedPan : public UIPanGestureRecognizer {
    public:
        using Gate = std::function<bool(CGPoint movement, UIView* touched)>;
        explicit GatedPan(Gate gate)
            : m_gate(std::move(gate))
        {
        }
        void touchesBegan(const UITouchSet& touches, UIEvent& event) override;
        void touchesMoved(const UITouchSet& touches, UIEvent& event) override;
        void touchesEnded(const UITouchSet& touches, UIEvent& event) override;
        void reset() override;
        bool wasRefused() const { return m_refused; }

    private:
        Gate m_gate;
        CGPoint m_start;
        bool m_refused { false };
    };

protected:
    // Hooks for subclasses: the offset or size moved, a drag began.
    virtual void contentOffsetDidChange() { }
    virtual void scrollViewWillBeginDraggingInternal() { }

private:
    struct OffsetAnimation {
        CGPoint from;
        CGPoint to;
        double start { 0 };
        double duration { 0 };
        bool decelerating { false };
    };

    void setUp();
    void installPan();
    void didScroll();
    void handlePan(UIPanGestureRecognizer& pan);
    bool gateAllows(CGPoint movement, UIView* touched) const;
    CGPoint rubberBanded(CGPoint raw) const;
    CGPoint settleTarget(CGPoint velocity) const;
    void animateOffset(CGPoint to, double duration, bool decelerating);
    void stepAnimation();
    void stopAnimation();
    void updateIndicators();
    void hideIndicators();
    bool scrollsVertically() const;
    bool scrollsHorizontally() const;
    // A drag by finger or wheel: the callbacks at its start, and the settle at its end.
    void beginDrag();
    void endDrag(CGPoint velocity);
    // A run of wheel steps counts as one drag, ended when the wheel rests.
    void endWheelDrag();

    CGSize m_contentSize;
    UIEdgeInsets m_contentInset;
    bool m_pagingEnabled { false };
    bool m_bounces { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_showsHorizontalIndicator { true };
    bool m_showsVerticalIndicator { true };
    bool m_scrollEnabled { true };
    bool m_dragging { false };
    bool m_panRefused { false };
    bool m_delaysContentTouches { true };
    bool m_wheelDragging { false };
    CGPoint m_wheelTravel;
    CGPoint m_dragStartOffset;

    std::weak_ptr<UIScrollViewDelegate> m_delegate;
    std::shared_ptr<GatedPan> m_pan;
    std::optional<OffsetAnimation> m_animation;
    std::shared_ptr<Timer> m_animationTimer;
    std::shared_ptr<Timer> m_wheelRestTimer;
    std::shared_ptr<UIView> m_verticalIndicator;
    std::shared_ptr<UIView> m_horizontalIndicator;
    std::shared_ptr<UIRefreshHeader> m_refreshHeader;
    std::shared_ptr<UIRefreshFooter> m_refreshFooter;
};

} // namespace sf

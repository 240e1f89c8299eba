#pragma once

#include <functional>
#include <memory>

#include "foundation/SharedSelf.h"
#include "ui/graphics/Geometry.h"
#include "ui/view/TargetAction.h"
#include "ui/view/UITouch.h"

namespace sf {

class UIView;
class UIGestureRecognizer;

enum class UIGestureRecognizerState { Possible,
    Began,
    Changed,
    Ended,
    Cancelled,
    Failed };
constexpr UIGestureRecognizerState UIGestureRecognizerStateRecognized = UIGestureRecognizerState::Ended;

// Optional questions a recognizer asks; held weakly.
class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer&, UITouch&) { return true; }
};

// Watches the touches of the view it is added to (and of the views inside it) and sends its
// action to its targets as its state moves. The view owns it; view() is a back pointer.
class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;
    virtual ~UIGestureRecognizer() = default;

    // action: void (T::*)() or void (T::*)(S*) with S a recognizer type; the target is held weakly.
    template <typename T, typename Method>
    void addTarget(T* target, Method action) { m_actions.add(target, action); }
    template <typename T, typename Method>
    void addTarget(const std::shared_ptr<T>& target, Method action) { m_actions.add(target, action); }
    void addAction(std::function<void(UIGestureRecognizer&)> action) { m_actions.add(std::move(action)); }
    void removeTarget(const void* target) { m_actions.remove(target); }

    UIGestureRecognizerState state() const { return m_state; }
    UIView* view() const { return m_view; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return m_cancelsTouchesInView; }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    void setDelegate(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }

    // The centroid of the recognizer's touches in a view's coordinates.
    CGPoint locationInView(const UIView* view) const;
    std::size_t numberOfTouches() const { return m_touches.size(); }
    // A tap recognizer is "discrete": it fires once, at Ended.
    virtual bool isDiscrete() const { return false; }
    virtual std::string className() const { return "UIGestureRecognizer"; }

    // Fed by the touch dispatcher.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent& event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent& event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent& event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent& event);
    // Back to Possible once all touches are gone after recognising or failing.
    virtual void reset();
    // True while a multi-part gesture (a double tap) waits for its next touch sequence.
    virtual bool isAwaitingMoreTouches() const { return false; }
    // Ends a gesture in progress as cancelled, or fails one not yet recognised.
    void cancel();
    // The centroid of the current touches in root coordinates.
    CGPoint rootCentroid() const;

    // Internal: set by UIView when added or removed.
    void attachToView(UIView* view) { m_view = view; }

protected:
    // Moves the state and sends actions for Began, Changed, Ended and Cancelled.
    void setState(UIGestureRecognizerState state);
    // A continuous gesture (pan, long press, pinch, rotation) is under way: Began or Changed.
    bool isInProgress() const
    {
        return m_state == UIGestureRecognizerState::Began || m_state == UIGestureRecognizerState::Changed;
    }
    // The fingers lifted: a continuous gesture ends when it had begun and fails when it never did.
    void endContinuousGesture();
    const UITouchSet& touches() const { return m_touches; }
    void trackTouches(const UITouchSet& touches);

private:
    TargetActionList<UIGestureRecognizer> m_actions;
    UIGestureRecognizerState m_state { UIGestureRecognizerState::Possible };
    UIView* m_view { nullptr };
    bool m_enabled { true };
    bool m_cancelsTouchesInView { true };
    std::weak_ptr<UIGestureRecognizerDelegate> m_delegate;
    UITouchSet m_touches;
};

} // namespace sf

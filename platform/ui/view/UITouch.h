#pragma once

#include <memory>
#include <vector>

#include "ui/graphics/Geometry.h"

namespace sf {

class UIView;
class UIGestureRecognizer;

enum class UITouchPhase { Began,
    Moved,
    Stationary,
    Ended,
    Cancelled };

// One finger on the screen. Locations are kept in the coordinates of the root view the
// touch was delivered into and converted on request.
class UITouch {
public:
    UITouch(const std::shared_ptr<UIView>& root, CGPoint location, double timestamp);

    CGPoint locationInView(const UIView* view) const;
    CGPoint previousLocationInView(const UIView* view) const;
    UITouchPhase phase() const { return m_phase; }
    int tapCount() const { return m_tapCount; }
    double timestamp() const { return m_timestamp; }
    // The view the touch began in (hit-tested once, at its start).
    UIView* view() const { return m_view.lock().get(); }
    std::shared_ptr<UIView> viewPtr() const { return m_view.lock(); }

    // Updated by the dispatcher.
    void update(UITouchPhase phase, CGPoint location, double timestamp);
    void setView(const std::shared_ptr<UIView>& view) { m_view = view; }
    void setTapCount(int count) { m_tapCount = count; }
    CGPoint rootLocation() const { return m_location; }

private:
    CGPoint convert(CGPoint rootPoint, const UIView* view) const;

    std::weak_ptr<UIView> m_root;
    std::weak_ptr<UIView> m_view;
    CGPoint m_location;
    CGPoint m_previous;
    double m_timestamp;
    UITouchPhase m_phase { UITouchPhase::Began };
    int m_tapCount { 1 };
};

using UITouchPtr = std::shared_ptr<UITouch>;
using UITouchSet = std::vector<UITouchPtr>;

// The event that carries every touch currently on the screen.
class UIEvent {
public:
    UIEvent(UITouchSet touches, double timestamp)
        : m_touches(std::move(touches))
        , m_timestamp(timestamp)
    {
    }
    const UITouchSet& allTouches() const { return m_touches; }
    double timestamp() const { return m_timestamp; }

private:
    UITouchSet m_touches;
    double m_timestamp;
};

} // namespace sf

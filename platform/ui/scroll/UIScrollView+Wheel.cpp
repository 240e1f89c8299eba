// Wheel and touchpad scrolling of a scroll view: each step moves the content as a finger would
// drag it the other way; the steps of one turn make one drag that ends when the wheel rests.
#include "ui/scroll/UIScrollView.h"

namespace sf {

bool UIScrollView::wheelScrolled(const UIWheelEvent& event)
{
    CGFloat dx = event.deltaX;
    CGFloat dy = event.deltaY;
    // Shift turns a plain wheel sideways.
    if (event.shift && dx == 0) {
        dx = dy;
        dy = 0;
    }
    if (!m_scrollEnabled || (m_dragging && !m_wheelDragging))
        return false;
    if (!scrollsHorizontally())
        dx = 0;
    if (!scrollsVertically())
        dy = 0;
    // What this view cannot follow goes on to the scroll view around it.
    if (dx == 0 && dy == 0)
        return false;
    if (!m_wheelDragging) {
        m_wheelDragging = true;
        m_wheelTravel = {};
        beginDrag();
    }
    m_wheelTravel = { m_wheelTravel.x + dx, m_wheelTravel.y + dy };
    CGPoint raw { m_dragStartOffset.x + m_wheelTravel.x, m_dragStartOffset.y + m_wheelTravel.y };
    setBounds({ rubberBanded(raw), bounds().size });
    updateIndicators();
    std::weak_ptr<UIResponder> weak = weak_from_this();
    m_wheelRestTimer = Timer::scheduled(kWheelRestSeconds, false, [weak](Timer&) {
        if (auto self = std::static_pointer_cast<UIScrollView>(weak.lock()))
            self->endWheelDrag();
    });
    return true;
}

void UIScrollView::endWheelDrag()
{
    m_wheelRestTimer.reset();
    if (!m_wheelDragging)
        return;
    m_wheelDragging = false;
    endDrag({});
}

} // namespace sf

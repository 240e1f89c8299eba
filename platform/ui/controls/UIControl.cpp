/*
 * Keeps a control's enabled, selected and highlighted flags and turns one touch sequence into
 * control events. Each setter that really changes a flag goes through changed(), which lets the
 * subclass restyle, asks for a redraw and then calls onStateChange, in that order. The touch
 * handlers run as a sequence: touchesBegan starts tracking, touchesMoved updates highlight and the
 * inside flag against the bounds widened by a slop margin, and touchesEnded or touchesCancelled
 * stop tracking; each step reports its events through sendActionsForControlEvents.
 */
#include "ui/controls/UIControl.h"

namespace sf {

namespace {

// A finger may stray this far outside a control and still count as inside, as on the phone.
constexpr CGFloat trackingSlop = 70;

} // namespace

// Disabling also drops the highlight in the same single changed() call, so a control disabled
// mid-press is not left drawn pressed.
void UIControl::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        m_highlighted = false;
    changed();
}

void UIControl::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    changed();
}

void UIControl::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    changed();
}

void UIControl::changed()
{
    stateDidChange();
    setNeedsDisplay();
    if (onStateChange)
        onStateChange(*this);
}

// Combines the flags into a bit mask; with no flag set it equals UIControlStateNormal (0), and
// highlighted plus selected gives 1 | 4 = 5.
unsigned UIControl::state() const
{
    unsigned s = UIControlStateNormal;
    if (m_highlighted)
        s |= UIControlStateHighlighted;
    if (!m_enabled)
        s |= UIControlStateDisabled;
    if (m_selected)
        s |= UIControlStateSelected;
    return s;
}

void UIControl::setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment)
{
    if (m_horizontalAlignment == alignment)
        return;
    m_horizontalAlignment = alignment;
    setNeedsLayout();
}

void UIControl::setContentVerticalAlignment(UIControlContentVerticalAlignment alignment)
{
    if (m_verticalAlignment == alignment)
        return;
    m_verticalAlignment = alignment;
    setNeedsLayout();
}

void UIControl::sendActionsForControlEvents(unsigned events)
{
    // Actions may release the last outside reference to this control.
    auto keep = weak_from_this().lock();
    m_actions.send(*this, events);
}

UIView* UIControl::hitTest(CGPoint point, UIEvent* event)
{
    if (!m_enabled)
        return nullptr;
    return UIView::hitTest(point, event);
}

void UIControl::touchesBegan(const UITouchSet& touches, UIEvent*)
{
    if (!m_enabled || touches.empty())
        return;
    m_tracking = true;
    m_touchInside = true;
    setHighlighted(true);
    unsigned events = UIControlEventTouchDown;
    // Only the first touch of the set is read; a tap count above 1 adds TouchDownRepeat to
    // TouchDown.
    if (touches.front()->tapCount() > 1)
        events |= UIControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void UIControl::touchesMoved(const UITouchSet& touches, UIEvent*)
{
    if (!m_tracking || touches.empty())
        return;
    CGPoint p = touches.front()->locationInView(this);
    // Inside means within the bounds grown by trackingSlop on every side: with bounds 100 wide, an
    // x of 160 still counts as inside.
    bool inside = bounds().insetBy(-trackingSlop, -trackingSlop).contains(p);
    bool was = m_touchInside;
    m_touchInside = inside;
    setHighlighted(inside);
    unsigned events = inside ? UIControlEventTouchDragInside : UIControlEventTouchDragOutside;
    // Enter or Exit is added only on the move that crosses the widened edge; every move also sends
    // DragInside or DragOutside.
    if (inside != was)
        events |= inside ? UIControlEventTouchDragEnter : UIControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void UIControl::touchesEnded(const UITouchSet& touches, UIEvent*)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    // An empty touch set counts as outside, so UpOutside is sent.
    bool inside = !touches.empty() && bounds().insetBy(-trackingSlop, -trackingSlop).contains(touches.front()->locationInView(this));
    setHighlighted(false);
    sendActionsForControlEvents(inside ? UIControlEventTouchUpInside : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouchSet&, UIEvent*)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    setHighlighted(false);
    sendActionsForControlEvents(UIControlEventTouchCancel);
}

} // namespace sf

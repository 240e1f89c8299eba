/*
 * Declares the base control: flag enums for state and events, content alignment choices, and
 * UIControl, which subclasses extend by overriding stateDidChange and the touch handlers. Callers
 * register targets or closures per event mask, and touch handling and sendActionsForControlEvents
 * deliver each fired mask to them through the held TargetActionList.
 */
#pragma once

#include <functional>

#include "ui/view/TargetAction.h"
#include "ui/view/UIView.h"

namespace sf {

// Bit flags combined by state(); Normal is the empty mask rather than a bit, so test it by
// equality, not with &.
enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1u << 0,
    UIControlStateDisabled = 1u << 1,
    UIControlStateSelected = 1u << 2,
};

// Event bits for the masks given to addTarget and sendActionsForControlEvents; one mask may
// combine several, as touchesMoved does with DragInside and DragEnter.
enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1u << 0,
    UIControlEventTouchDownRepeat = 1u << 1,
    UIControlEventTouchDragInside = 1u << 2,
    UIControlEventTouchDragOutside = 1u << 3,
    UIControlEventTouchDragEnter = 1u << 4,
    UIControlEventTouchDragExit = 1u << 5,
    UIControlEventTouchUpInside = 1u << 6,
    UIControlEventTouchUpOutside = 1u << 7,
    UIControlEventTouchCancel = 1u << 8,
    UIControlEventValueChanged = 1u << 12,
    UIControlEventEditingDidBegin = 1u << 16,
    UIControlEventEditingChanged = 1u << 17,
    UIControlEventEditingDidEnd = 1u << 18,
    UIControlEventEditingDidEndOnExit = 1u << 19,
    // Covers bits 0 to 11, so it takes every touch event (bits 0 to 8) but not ValueChanged at bit
    // 12.
    UIControlEventAllTouchEvents = 0x0FFFu,
    // Covers bits 16 to 19, exactly the four editing events.
    UIControlEventAllEditingEvents = 0xF0000u,
    // Every bit, including ones no event defines.
    UIControlEventAllEvents = 0xFFFFFFFFu,
};

enum class UIControlContentHorizontalAlignment { Center,
    Left,
    Right,
    Fill };
enum class UIControlContentVerticalAlignment { Center,
    Top,
    Bottom,
    Fill };

// A view that tracks a touch, keeps enabled/selected/highlighted state and sends actions to
// targets. A disabled control takes no touches, so they reach the view behind it.
class UIControl : public UIView {
public:
    using UIView::UIView;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    UIControlContentHorizontalAlignment contentHorizontalAlignment() const { return m_horizontalAlignment; }
    void setContentHorizontalAlignment(UIControlContentHorizontalAlignment alignment);
    UIControlContentVerticalAlignment contentVerticalAlignment() const { return m_verticalAlignment; }
    void setContentVerticalAlignment(UIControlContentVerticalAlignment alignment);

    // Called after every change of enabled, selected or highlighted.
    std::function<void(UIControl&)> onStateChange;

    // action: void (T::*)() or void (T::*)(S*) with S a control type; the target is held weakly.
    template <typename T, typename Method>
    void addTarget(T* target, Method action, unsigned events) { m_actions.add(target, action, events); }
    template <typename T, typename Method>
    void addTarget(const std::shared_ptr<T>& target, Method action, unsigned events) { m_actions.add(target, action, events); }
    // Registers a closure that runs with this control for any event in the mask.
    void addAction(std::function<void(UIControl&)> action, unsigned events) { m_actions.add(std::move(action), events); }
    // A null target removes every pair for the events.
    void removeTarget(const void* target, unsigned events) { m_actions.remove(target, events); }
    bool hasActions() const { return !m_actions.empty(); }
    void sendActionsForControlEvents(unsigned events);

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    UIView* hitTest(CGPoint point, UIEvent* event) override;

    std::string className() const override { return "UIControl"; }

protected:
    // Called when the state changed; subclasses restyle here.
    virtual void stateDidChange() { }

private:
    // Shared tail of the three state setters, run only when a value actually changed.
    void changed();

    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    // Set by touchesBegan on an enabled control and cleared by touchesEnded or touchesCancelled;
    // touchesMoved and both end handlers do nothing while it is false.
    bool m_tracking { false };
    // Whether the last began or moved touch lay within the widened bounds; touchesEnded measures
    // afresh and leaves this as it was.
    bool m_touchInside { false };
    // Alignments are only stored here; changing either asks for layout, not a redraw.
    UIControlContentHorizontalAlignment m_horizontalAlignment { UIControlContentHorizontalAlignment::Center };
    UIControlContentVerticalAlignment m_verticalAlignment { UIControlContentVerticalAlignment::Center };
    // Holds the targets and closures; sendActionsForControlEvents passes it this control and the
    // event mask.
    TargetActionList<UIControl> m_actions;
};

} // namespace sf

/*
 * Holds the single first-responder slot for the whole process, and the default touch handlers,
 * which each forward to nextResponder() and stop silently where the chain ends.
 */
#include "ui/view/UIResponder.h"

namespace sf {

namespace {

// A function-local static, built on first use; held weakly, so a destroyed holder empties the slot
// without resigning.
std::weak_ptr<UIResponder>& firstResponderSlot()
{
    static std::weak_ptr<UIResponder> slot;
    return slot;
}

} // namespace

UIResponder::~UIResponder() = default;

void UIResponder::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesBegan(touches, event);
}

void UIResponder::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesMoved(touches, event);
}

void UIResponder::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesEnded(touches, event);
}

void UIResponder::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    if (auto* next = nextResponder())
        next->touchesCancelled(touches, event);
}

bool UIResponder::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    if (!canBecomeFirstResponder())
        return false;
    auto self = weak_from_this();
    if (self.expired())
        return false; // only shared responders can hold the slot
    // A holder that refuses to resign keeps the slot, and this call fails without changing it.
    if (auto current = firstResponderSlot().lock()) {
        if (!current->resignFirstResponder())
            return false;
    }
    firstResponderSlot() = self;
    return true;
}

bool UIResponder::resignFirstResponder()
{
    // Resigning while another responder holds the slot leaves it untouched and still returns true.
    if (isFirstResponder())
        firstResponderSlot().reset();
    return true;
}

bool UIResponder::isFirstResponder() const
{
    auto current = firstResponderSlot().lock();
    // An expired slot locks to null, so no responder counts as first then.
    return current && current.get() == this;
}

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder()
{
    return firstResponderSlot().lock();
}

void UIResponder::clearFirstResponder()
{
    firstResponderSlot().reset();
}

} // namespace sf

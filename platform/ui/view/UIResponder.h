#pragma once

#include <memory>

#include "foundation/SharedSelf.h"
#include "ui/view/UITouch.h"

namespace sf {

// Base of everything that takes part in touch handling. Responders live in shared_ptrs:
// target-action and the first-responder slot hold them weakly.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    UIResponder() = default;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;
    virtual ~UIResponder();

    // The next link of the chain: a view's controller when it has one, else its superview.
    virtual UIResponder* nextResponder() const { return nullptr; }

    // Each default passes the touches on to the next responder.
    virtual void touchesBegan(const UITouchSet& touches, UIEvent* event);
    virtual void touchesMoved(const UITouchSet& touches, UIEvent* event);
    virtual void touchesEnded(const UITouchSet& touches, UIEvent* event);
    virtual void touchesCancelled(const UITouchSet& touches, UIEvent* event);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // Takes the single first-responder slot after asking the current holder to resign.
    virtual bool becomeFirstResponder();
    // Gives the slot up when this responder holds it; overriders call the base.
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    static std::shared_ptr<UIResponder> currentFirstResponder();
    // Clears the slot without asking (between tests, or when the holder is going away).
    static void clearFirstResponder();
};

} // namespace sf

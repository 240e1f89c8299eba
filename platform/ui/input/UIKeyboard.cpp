/*
 * Keeps one shared keyboard view and slides it in from the bottom of its anchor's root view, then
 * back out, over kAnimationDuration. show() rebuilds the keys for the input and attaches the view
 * to the root, below an overlay if one is there. It then posts the will-show notification,
 * animates, and posts did-show from a timer. hide() does the same in reverse and detaches the view
 * when its timer fires. Both store their timer in m_transitionTimer. reset() clears the state and
 * detaches the view without posting anything.
 */
#include "ui/input/UIKeyboard.h"

#include "foundation/NotificationCenter.h"
#include "ui/overlays/OverlayHost.h"

namespace sf {

namespace {

const UIColor kBoardColor { 0.82, 0.84, 0.86 };

} // namespace

const std::shared_ptr<UIKeyboard>& UIKeyboard::shared()
{
    // Built once on first call and held by a shared_ptr, so the show and hide timers below can
    // keep weak references to it.
    static const std::shared_ptr<UIKeyboard> keyboard = std::make_shared<UIKeyboard>();
    return keyboard;
}

UIKeyboard::UIKeyboard()
    : UIView(CGRect { 0, 0, 375, kHeight })
{
    setBackgroundColor(kBoardColor);
}

UIView* UIKeyboard::rootOf(UIView& view)
{
    UIView* root = &view;
    while (root->superview())
        root = root->superview();
    return root;
}

void UIKeyboard::show(UIKeyInput& input, UIView& anchor)
{
    UIView* root = rootOf(anchor);
    // An anchor inside the keyboard itself has the keyboard as its root, so the view would have to
    // be inserted into itself; nothing happens instead.
    if (root == this)
        return;
    rebuild(input.keyboardType(), input.returnKeyType());
    CGRect rootBounds = root->bounds();
    // With a root 667 points tall, the hidden frame starts at y 667, just below the bottom, and
    // the shown frame starts at y 451.
    CGRect hiddenFrame { 0, rootBounds.height(), rootBounds.width(), kHeight };
    CGRect shownFrame { 0, rootBounds.height() - kHeight, rootBounds.width(), kHeight };

    // Already shown in this root, the slide starts from the current frame, which may be partway
    // through an animation; otherwise it starts from below the bottom.
    CGRect begin = m_shown && superview() == root ? frame() : hiddenFrame;
    if (superview() != root) {
        removeFromSuperview();
        // The move to the hidden frame is not animated, so the slide starts from below the root
        // and not from wherever the view last sat.
        performWithoutAnimation([&] { setFrame(hiddenFrame); });
        // Alerts and the progress overlay stay above the keyboard.
        const UIView* overlay = nullptr;
        // The first overlay child in subview order is used.
        for (auto& child : root->subviews()) {
            if (OverlayHost::isOverlayView(child.get())) {
                overlay = child.get();
                break;
            }
        }
        if (overlay)
            root->insertSubviewBelow(sharedView(), overlay);
        else
            root->addSubview(sharedView());
    }
    m_shown = true;
    setHidden(false);
    layoutIfNeeded();
    post(UIKeyboardWillShowNotification, begin, shownFrame);
    animateWithDuration(kAnimationDuration, [&] { setFrame(shownFrame); });
    // The weak pointer keeps the pending timer from holding the keyboard alive. Storing the timer
    // replaces the handle of any earlier show or hide transition.
    std::weak_ptr<UIKeyboard> weak = sharedFrom(this);
    m_transitionTimer = Timer::scheduled(kAnimationDuration, false, [weak, begin, shownFrame](Timer&) {
        if (auto self = weak.lock())
            self->post(UIKeyboardDidShowNotification, begin, shownFrame);
    });
}

void UIKeyboard::hide()
{
    // While a FocusChange is open, a resigning field's hide() is ignored, so the keyboard stays up
    // while focus moves between inputs.
    if (!m_shown || isChangingFocus())
        return;
    m_shown = false;
    CGRect begin = frame();
    CGRect end = begin;
    // The end frame is the current frame moved to the parent's bottom edge; with no parent, the
    // end frame equals the begin frame.
    if (auto* parent = superview())
        end.origin.y = parent->bounds().height();
    post(UIKeyboardWillHideNotification, begin, end);
    animateWithDuration(kAnimationDuration, [&] { setFrame(end); });
    std::weak_ptr<UIKeyboard> weak = sharedFrom(this);
    m_transitionTimer = Timer::scheduled(kAnimationDuration, false, [weak, begin, end](Timer&) {
        auto self = weak.lock();
        if (!self)
            return;
        // The view is detached only after the slide-out has had its full duration.
        self->removeFromSuperview();
        self->post(UIKeyboardDidHideNotification, begin, end);
    });
}

void UIKeyboard::reset()
{
    m_transitionTimer.reset();
    m_shown = false;
    m_focusChanges = 0;
    m_page = Page::Letters;
    m_shift = false;
    m_built = false;
    removeAllAnimations();
    removeFromSuperview();
}

void UIKeyboard::post(const char* name, const CGRect& begin, const CGRect& end)
{
    // Each frame is flattened into a dictionary with x, y, width and height keys;
    // frameFromUserInfo reads this shape back.
    auto rect = [](const CGRect& r) {
        return Value::dictionary({ { "x", r.origin.x }, { "y", r.origin.y }, { "width", r.size.width },
            { "height", r.size.height } });
    };
    NotificationCenter::defaultCenter().post(name, Value::dictionary({
                                                       { UIKeyboardFrameBeginUserInfoKey, rect(begin) },
                                                       { UIKeyboardFrameEndUserInfoKey, rect(end) },
                                                       { UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration },
                                                   }));
}

CGRect UIKeyboard::frameFromUserInfo(const Value& userInfo, const char* key)
{
    Value r = userInfo[key];
    return { r["x"].doubleValue(), r["y"].doubleValue(), r["width"].doubleValue(), r["height"].doubleValue() };
}

} // namespace sf

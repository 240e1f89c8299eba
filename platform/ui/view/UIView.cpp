/*
 * Implements the view's property setters, its hierarchy edits, the layout pass, the display marks
 * and gesture recognizer ownership. Each setter returns early on an unchanged value, calls
 * animateProperty while the old value is still stored, stores the new one, then marks:
 * setNeedsDisplay for the view's own content, or setNeedsDisplayOfSubtree when its placement or
 * look as a whole changed, which also drops the measured extent. Both marks climb through
 * markAncestorsDirty, so that the damage pass can reach a marked view from the root. Hierarchy
 * edits keep each subview's m_superview in step with the parent's strong m_subviews list, call the
 * will/did hooks around each change and damage the place where a removed view drew. Layout flags
 * climb the same way through m_subtreeNeedsLayout, and layoutIfNeeded walks down only the flagged
 * subtrees.
 */
#include "ui/view/UIView.h"

#include <algorithm>

#include "ui/gestures/UIGestureRecognizer.h"
#include "ui/graphics/SubtreeRaster.h"

namespace sf {

UIView::UIView()
    : m_layer(std::make_shared<CALayer>())
{
    // The layer's back pointer to its view; the destructor sets it to null again, since the layer
    // is shared and other holders may still reach it.
    m_layer->m_view = this;
}

UIView::UIView(const CGRect& frame)
    : UIView()
{
    m_frame = frame;
}

UIView::~UIView()
{
    // Subviews are held by shared_ptr and may outlive this view, so their back pointers are set to
    // null rather than left pointing at freed memory.
    for (auto& subview : m_subviews)
        subview->m_superview = nullptr;
    for (auto& recognizer : m_recognizers)
        recognizer->attachToView(nullptr);
    m_layer->m_view = nullptr;
    // A view that goes away mid-animation ends its groups as interrupted.
    auto animations = std::move(m_animations);
    // The list is moved out before the loop, so the view's own list is already empty while each
    // group is told.
    for (auto& animation : animations)
        animation.group->animationRemoved(true);
}

void UIView::setFrame(const CGRect& frame)
{
    if (m_frame == frame)
        return;
    CGSize oldSize = m_frame.size;
    // Called before m_frame is assigned, so the animation records the old frame as its start.
    animateProperty(AnimatedProperty::Frame, m_frame, frame);
    m_frame = frame;
    // Only a change of size lays out and autoresizes the subviews; a pure move only marks the
    // subtree for drawing.
    if (!(oldSize == frame.size)) {
        setNeedsLayout();
        // Uses the old size to get the delta, e.g. a width of 100 becoming 160 gives the subviews
        // dw = 60.
        resizeSubviews(oldSize);
    }
    setNeedsDisplayOfSubtree();
}

void UIView::setBounds(const CGRect& bounds)
{
    if (this->bounds() == bounds)
        return;
    const bool sameSize = bounds.size == m_frame.size;
    if (!(m_boundsOrigin == bounds.origin)) {
        // A change of origin at the same size is a scroll: the extent is not invalidated, and the
        // offsets add up until the next pass, e.g. y going 0 to 40 and then 40 to 100 leaves
        // m_scrolledBy.dy = 100.
        if (sameSize) {
            // A scroll: the next frame may move the pixels that stay in view instead of drawing them.
            m_scrolledBy.dx += bounds.origin.x - m_boundsOrigin.x;
            m_scrolledBy.dy += bounds.origin.y - m_boundsOrigin.y;
            m_scrollPending = true;
            markAncestorsDirty();
        } else {
            setNeedsDisplayOfSubtree();
        }
    }
    m_boundsOrigin = bounds.origin;
    if (!sameSize) {
        // The size changes about the centre, as the platform does.
        CGPoint c = center();
        // With centre (50,50) and a new size of 40x20, the frame becomes (30,40,40,20); setFrame
        // then does the layout and subtree marks.
        setFrame({ c.x - bounds.size.width / 2, c.y - bounds.size.height / 2, bounds.size.width, bounds.size.height });
        setNeedsDisplay();
    }
}

void UIView::setCenter(CGPoint center)
{
    // Goes through setFrame, so the move animates and marks; the size is unchanged, so no layout
    // follows.
    setFrame({ center.x - m_frame.size.width / 2, center.y - m_frame.size.height / 2, m_frame.size.width,
        m_frame.size.height });
}

void UIView::setTransform(const CGAffineTransform& transform)
{
    if (m_transform == transform)
        return;
    animateProperty(AnimatedProperty::Transform, m_transform, transform);
    m_transform = transform;
    setNeedsDisplayOfSubtree();
}

void UIView::setBackgroundColor(const UIColor& color)
{
    if (m_backgroundColor == color && m_backgroundColor.alpha() == color.alpha())
        return;
    animateProperty(AnimatedProperty::BackgroundColor, m_backgroundColor, color);
    m_backgroundColor = color;
    setNeedsDisplay();
}

void UIView::setAlpha(CGFloat alpha)
{
    if (m_alpha == alpha)
        return;
    animateProperty(AnimatedProperty::Alpha, m_alpha, alpha);
    m_alpha = alpha;
    setNeedsDisplayOfSubtree();
}

void UIView::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    setNeedsDisplayOfSubtree();
}

void UIView::setContentMode(UIViewContentMode mode)
{
    if (m_contentMode == mode)
        return;
    m_contentMode = mode;
    setNeedsDisplay();
}

UIColor UIView::tintColor() const
{
    // The nearest view with an explicit tint wins, this view included.
    for (const UIView* view = this; view; view = view->m_superview) {
        if (view->m_tintColor)
            return *view->m_tintColor;
    }
    return UIColor::systemBlueColor();
}

void UIView::setTintColor(std::optional<UIColor> color)
{
    if (m_tintColor == color)
        return;
    m_tintColor = color;
    // Tinted content anywhere below may change.
    setNeedsDisplayOfSubtree();
    notifyTintChange();
}

void UIView::notifyTintChange()
{
    tintColorDidChange();
    for (const auto& subview : m_subviews) {
        // A subview with its own tint keeps it, so neither it nor anything below it hears of the
        // change.
        if (!subview->m_tintColor)
            subview->notifyTintChange();
    }
}

// Hierarchy

void UIView::addSubview(const std::shared_ptr<UIView>& view)
{
    insertSubview(view, m_subviews.size());
}

void UIView::insertSubview(const std::shared_ptr<UIView>& viewRef, std::size_t index)
{
    // Rejects null, the view itself and any ancestor of this view, since isDescendantOfView counts
    // a view as its own descendant; inserting an ancestor would make a cycle.
    if (!viewRef || viewRef.get() == this || isDescendantOfView(viewRef.get()))
        return;
    // A copy: the reference may be an element of the list erased below.
    const std::shared_ptr<UIView> view = viewRef; // NOLINT(performance-unnecessary-copy-initialization)
    // Reordering within the same parent erases and reinserts without calling any hooks; an index
    // past the end appends the view at the front.
    if (view->m_superview == this) {
        std::erase(m_subviews, view);
        index = std::min(index, m_subviews.size());
        m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
        view->setNeedsDisplayOfSubtree();
        return;
    }
    UIWindow* oldWindow = view->window();
    UIWindow* newWindow = window();
    view->willMoveToSuperview(this);
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow, true);
    if (UIView* old = view->m_superview) {
        old->willRemoveSubview(view.get());
        // Must run while the view still has its old superview, because the clipped extent is found
        // by walking up m_superview.
        view->damageWhereDrawn();
        std::erase(old->m_subviews, view);
    }
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), view);
    view->m_superview = this;
    // markAncestorsNeedLayout starts at this new parent, so the moved subtree's pending layout is
    // found from the new root.
    if (view->m_subtreeNeedsLayout)
        markAncestorsNeedLayout();
    view->didMoveToSuperview();
    // Only a view without its own tint inherits a new one, so only that view is notified.
    if (!view->m_tintColor)
        view->notifyTintChange();
    if (oldWindow != newWindow)
        view->notifyWindowChange(oldWindow, newWindow, false);
    didAddSubview(view.get());
    view->setNeedsDisplayOfSubtree();
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    // A missing sibling gives index == size, so the view is appended at the front.
    std::size_t index = static_cast<std::size_t>(it - m_subviews.begin());
    if (view && view->m_superview == this) {
        auto self = std::find(m_subviews.begin(), m_subviews.end(), view);
        // Erasing the view from before the sibling shifts the sibling down by one; e.g. [A,V,B,C]
        // with V below C: the index goes from 3 to 2, and [A,B,C] becomes [A,B,V,C].
        if (self < it)
            --index;
    }
    insertSubview(view, index);
}

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const UIView* sibling)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == sibling; });
    if (it == m_subviews.end()) {
        insertSubview(view, m_subviews.size());
        return;
    }
    std::size_t index = static_cast<std::size_t>(it - m_subviews.begin()) + 1;
    if (view && view->m_superview == this) {
        auto self = std::find(m_subviews.begin(), m_subviews.end(), view);
        // E.g. [V,A,B] with V above B: the index goes from 3 to 2, and [A,B] becomes [A,B,V].
        if (self < it)
            --index;
    }
    insertSubview(view, index);
}

void UIView::bringSubviewToFront(const UIView* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end() || it + 1 == m_subviews.end())
        return;
    // The rotate moves the view to the end and keeps the others in order; a view not found, or
    // already last, changes nothing.
    std::rotate(it, it + 1, m_subviews.end());
    m_subviews.back()->setNeedsDisplayOfSubtree();
}

void UIView::sendSubviewToBack(const UIView* view)
{
    auto it = std::find_if(m_subviews.begin(), m_subviews.end(), [&](auto& v) { return v.get() == view; });
    if (it == m_subviews.end() || it == m_subviews.begin())
        return;
    // Moves the single element [it, it+1) to the beginning; the others keep their order.
    std::rotate(m_subviews.begin(), it, it + 1);
    m_subviews.front()->setNeedsDisplayOfSubtree();
}

void UIView::removeFromSuperview()
{
    UIView* parent = m_superview;
    if (!parent)
        return;
    // A strong reference, since erasing this view from the parent's list may drop its last owner
    // while this method is still running.
    auto keep = sharedView();
    UIWindow* oldWindow = window();
    // A first responder inside the removed subtree is asked to resign before it leaves the window.
    if (auto responder = currentFirstResponder()) {
        auto* view = dynamic_cast<UIView*>(responder.get());
        if (view && view->isDescendantOfView(this))
            responder->resignFirstResponder();
    }
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, true);
    damageWhereDrawn();
    std::erase(parent->m_subviews, keep);
    m_superview = nullptr;
    didMoveToSuperview();
    if (oldWindow)
        notifyWindowChange(oldWindow, nullptr, false);
}

void UIView::notifyWindowChange(UIWindow* oldWindow, UIWindow* newWindow, bool before)
{
    if (before)
        willMoveToWindow(newWindow);
    else
        didMoveToWindow();
    // A copy, so that hooks which change the list do not break the iteration; the whole subtree
    // hears of the change, in the same phase as the caller.
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->notifyWindowChange(oldWindow, newWindow, before);
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    for (const UIView* v = this; v; v = v->m_superview) {
        if (v == view)
            return true;
    }
    return false;
}

UIView* UIView::viewWithTag(int tag)
{
    if (m_tag == tag)
        return this;
    for (auto& subview : m_subviews) {
        if (UIView* found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

UIWindow* UIView::window() const
{
    // The window is this view or the nearest ancestor whose asWindow() returns non-null.
    for (UIView* v = const_cast<UIView*>(this); v; v = v->m_superview) {
        if (UIWindow* w = v->asWindow())
            return w;
    }
    return nullptr;
}

UIResponder* UIView::nextResponder() const
{
    if (UIResponder* controller = viewController())
        return controller;
    return m_superview;
}

bool UIView::endEditing(bool force)
{
    auto responder = currentFirstResponder();
    if (!responder)
        return true;
    auto* view = dynamic_cast<UIView*>(responder.get());
    if (!view || !view->isDescendantOfView(this))
        return true;
    // Returns false only when the responder refused and force is off; with force, the responder is
    // cleared anyway and the result is true.
    if (responder->resignFirstResponder())
        return true;
    if (force)
        clearFirstResponder();
    return force;
}

// Layout

void UIView::setNeedsLayout()
{
    // Already marked: the ancestors were marked then, and insertSubview carries the flag to a new
    // parent.
    if (m_needsLayout)
        return;
    m_needsLayout = true;
    markAncestorsNeedLayout();
    markAncestorsDirty();
}

void UIView::markAncestorsNeedLayout()
{
    for (UIView* v = this; v; v = v->m_superview)
        v->m_subtreeNeedsLayout = true;
}

void UIView::layoutIfNeeded()
{
    // A subtree with nothing to lay out is not walked; cleared first, so that what a layout
    // marks again is found on the next pass.
    if (!m_subtreeNeedsLayout)
        return;
    m_subtreeNeedsLayout = false;
    if (m_needsLayout) {
        m_needsLayout = false;
        layoutSubviews();
    }
    // A copy, since a child's layout may edit this list; each entry in the copy also keeps its
    // view alive.
    auto subviews = m_subviews;
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

void UIView::sizeToFit()
{
    // The base sizeThatFits returns the current size, so setFrame sees no change and returns
    // early.
    CGSize size = sizeThatFits(m_frame.size);
    setFrame({ m_frame.origin, size });
}

void UIView::resizeSubviews(CGSize oldSize)
{
    if (!m_autoresizesSubviews)
        return;
    CGFloat dw = m_frame.size.width - oldSize.width;
    CGFloat dh = m_frame.size.height - oldSize.height;
    for (auto& subview : m_subviews) {
        unsigned mask = subview->m_autoresizingMask;
        if (mask == UIViewAutoresizingNone)
            continue;
        CGRect f = subview->m_frame;
        // The delta is split evenly over the flexible parts of an axis, and a flexible trailing
        // margin simply takes its share without moving anything: dw = 60 with left, width and
        // right all flexible moves x by 20 and widens by 20; with only the width flexible, it
        // widens by 60.
        auto share = [](CGFloat delta, bool lead, bool size, bool trail, CGFloat& origin, CGFloat& extent) {
            int parts = int(lead) + int(size) + int(trail);
            if (parts == 0)
                return;
            CGFloat each = delta / parts;
            if (lead)
                origin += each;
            if (size)
                extent += each;
        };
        share(dw, mask & UIViewAutoresizingFlexibleLeftMargin, mask & UIViewAutoresizingFlexibleWidth,
            mask & UIViewAutoresizingFlexibleRightMargin, f.origin.x, f.size.width);
        share(dh, mask & UIViewAutoresizingFlexibleTopMargin, mask & UIViewAutoresizingFlexibleHeight,
            mask & UIViewAutoresizingFlexibleBottomMargin, f.origin.y, f.size.height);
        // Goes through the subview's own setFrame, so a size change there resizes its subviews in
        // turn.
        subview->setFrame(f);
    }
}

// Display marks

void UIView::setNeedsDisplay()
{
    setNeedsDisplayInRect(contentDrawingRect());
}

void UIView::setNeedsDisplayInRect(const CGRect& rect)
{
    // Marked rects merge into one bounding rect until the pass clears it.
    m_dirtyRect = m_dirtyRect.unionWith(rect);
    m_needsDisplay = true;
    markAncestorsDirty();
}

void UIView::setNeedsDisplayOfSubtree()
{
    m_subtreeChanged = true;
    // An invalid extent makes movesWhole false, so the next pass measures this subtree again
    // instead of just shifting it.
    m_extentValid = false;
    markAncestorsDirty();
}

void UIView::markAncestorsDirty()
{
    for (UIView* v = this; v; v = v->m_superview)
        v->m_subtreeNeedsDisplay = true;
}

void UIView::setNeedsDisplayInRootRect(const CGRect& rect)
{
    if (rect.isEmpty())
        return;
    UIView* root = this;
    while (root->m_superview)
        root = root->m_superview;
    auto& pending = root->m_pendingDamage;
    pending.push_back(rect);
    // More than 32 rects collapse into their bounding union, which limits the list at the cost of
    // redrawing the gaps between them.
    if (pending.size() > 32) {
        CGRect all;
        for (const CGRect& r : pending)
            all = all.unionWith(r);
        pending.assign(1, all);
    }
    markAncestorsDirty();
}

void UIView::damageWhereDrawn()
{
    if (!m_superview || m_drawnExtent.isEmpty())
        return;
    // Uses the extent cut by the clipping ancestors, so only what was visible is redrawn; clearing
    // it afterwards makes a second call a no-op.
    m_superview->setNeedsDisplayInRootRect(shownDrawnExtent());
    m_drawnExtent = {};
}

bool UIView::needsDisplayInTree() const
{
    // Covers a root's pending damage as well.
    return m_needsDisplay || m_subtreeNeedsDisplay || m_subtreeChanged || m_scrollPending || m_needsLayout || !m_animations.empty()
        || !m_pendingDamage.empty();
}

void UIView::clearNeedsDisplayInTree()
{
    // Leaves m_needsLayout, animations and m_pendingDamage set, so needsDisplayInTree can still
    // return true after this.
    m_needsDisplay = false;
    m_subtreeNeedsDisplay = false;
    m_subtreeChanged = false;
    m_scrollPending = false;
    m_scrolledBy = {};
    m_dirtyRect = {};
    for (auto& subview : m_subviews)
        subview->clearNeedsDisplayInTree();
}

// Gesture recognizers

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    // A null recognizer or one already here is ignored; a recognizer on another view is taken from
    // it first, so it belongs to one view at a time.
    if (!recognizer || std::find(m_recognizers.begin(), m_recognizers.end(), recognizer) != m_recognizers.end())
        return;
    if (UIView* old = recognizer->view())
        old->removeGestureRecognizer(recognizer.get());
    m_recognizers.push_back(recognizer);
    recognizer->attachToView(this);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer)
{
    auto it = std::find_if(m_recognizers.begin(), m_recognizers.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == m_recognizers.end())
        return;
    // Keeps the recognizer alive across the erase so that attachToView(nullptr) can still be
    // called on it.
    auto keep = *it;
    m_recognizers.erase(it);
    keep->attachToView(nullptr);
}

} // namespace sf

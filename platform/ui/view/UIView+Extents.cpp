// Where each view's subtree draws, in root points: extents ignore the clips of the ancestors, so
// that a scroll only moves those below it, and the move reaches each view when a walk passes it.
#include <vector>

#include "ui/view/UIView.h"

namespace sf {

bool UIView::movesWhole() const
{
    return !m_subtreeChanged && !m_subtreeNeedsDisplay && !m_needsDisplay && !m_scrollPending && !m_needsLayout
        && m_animations.empty() && m_extentValid;
}

void UIView::offsetExtents(CGVector by)
{
    auto offset = [by](CGRect& r) {
        if (!r.isEmpty())
            r.origin = { r.origin.x + by.dx, r.origin.y + by.dy };
    };
    offset(m_extent);
    offset(m_drawnExtent);
    // Everything below moves too, once a walk reaches it.
    m_childShift.dx += by.dx;
    m_childShift.dy += by.dy;
}

void UIView::settleExtents()
{
    if (m_childShift == CGVector {})
        return;
    for (const auto& subview : m_subviews)
        subview->offsetExtents(m_childShift);
    m_childShift = {};
}

CGVector UIView::pendingShift() const
{
    CGVector sum;
    for (const UIView* v = m_superview; v; v = v->m_superview) {
        sum.dx += v->m_childShift.dx;
        sum.dy += v->m_childShift.dy;
    }
    return sum;
}

CGRect UIView::drawnExtent() const
{
    const CGVector pending = pendingShift();
    return m_drawnExtent.isEmpty() ? CGRect {} : m_drawnExtent.offsetBy(pending.dx, pending.dy);
}

CGRect UIView::shownDrawnExtent() const
{
    if (m_drawnExtent.isEmpty())
        return {};
    std::vector<const UIView*> chain;
    for (const UIView* v = this; v; v = v->m_superview)
        chain.push_back(v);
    // From the root down, each view's extent with the moves its ancestors still owe it; a
    // clipping ancestor's extent holds its box.
    CGVector pending;
    CGRect shown;
    bool first = true;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UIView& v = **it;
        if (&v == this) {
            const CGRect drawn = m_drawnExtent.offsetBy(pending.dx, pending.dy);
            return first ? drawn : drawn.intersection(shown);
        }
        if (v.m_layer->masksToBounds() && v.m_extentValid) {
            const CGRect box = v.m_extent.offsetBy(pending.dx, pending.dy);
            shown = first ? box : shown.intersection(box);
            first = false;
        }
        pending.dx += v.m_childShift.dx;
        pending.dy += v.m_childShift.dy;
    }
    return {};
}

} // namespace sf

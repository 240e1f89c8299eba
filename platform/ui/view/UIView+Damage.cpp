// The invalidation pass of UIView: turns marks into damaged rectangles and records extents.
#include <algorithm>
#include <cmath>

#include "ui/graphics/DamageRegion.h"
#include "ui/graphics/SubtreeRaster.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// The sublayers' frames, mapped to the root, joined to `extent`.
void addLayerFrames(const CALayer& layer, const CGAffineTransform& toRoot, CGRect& extent)
{
    for (const auto& sublayer : layer.sublayers()) {
        if (sublayer->isHidden())
            continue;
        CGRect frame = sublayer->frame();
        extent = extent.unionWith(toRoot.apply(frame));
        addLayerFrames(*sublayer, CGAffineTransform::makeTranslation(frame.origin.x, frame.origin.y).concat(toRoot),
            extent);
    }
}

bool isFinite(const UIView::Presentation& shown)
{
    const CGRect& f = shown.frame;
    const CGAffineTransform& t = shown.transform;
    for (CGFloat v : { f.origin.x, f.origin.y, f.size.width, f.size.height, t.a, t.b, t.c, t.d, t.tx, t.ty }) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

// One walk: `consume` takes the marks and records where things were drawn; a measuring walk
// only finds the extents for one drawing.
struct UIView::DamagePass {
    DamageRegion& damage;
    bool consume;
    // The view whose scroll became the frame's pixel move, and whether the walk is below it, where
    // damage is found where things are after the move.
    const UIView* mover { nullptr };
    bool belowMover { false };
    // Damage found elsewhere, where things were before the move, if it carried them.
    std::vector<CGRect> carried;

    void add(const CGRect& rect)
    {
        damage.add(rect);
        if (!belowMover && !rect.isEmpty())
            carried.push_back(rect);
    }
};

bool UIView::collectDamage(DamageRegion& damage, const CGRect& visible)
{
    DamagePass pass { damage, true, nullptr, false, {} };
    // Where removed views were, before any move of this frame.
    const std::vector<CGRect> removed = std::move(m_pendingDamage);
    m_pendingDamage.clear();
    // The root sits at the origin whatever its frame says, as the renderer draws it.
    CGPoint origin = presentation().frame.origin;
    bool animating = collectDamage(pass, CGAffineTransform::makeTranslation(-origin.x, -origin.y), visible, false, false);
    const CGRect moved = damage.moveArea();
    for (const CGRect& rect : removed) {
        // Inside the moved area only the pixels the move carried away are stale.
        if (!pass.mover || !moved.contains(rect))
            damage.add(rect);
        damage.addCarried(rect);
    }
    if (pass.mover) {
        pass.mover->damageViewsAboveMove(damage);
        for (const CGRect& rect : pass.carried)
            damage.addCarried(rect);
    }
    return animating;
}

bool UIView::offerScrollMove(DamagePass& pass, const CGAffineTransform& boxToRoot, const CGRect& area) const
{
    // Only an opaque, square-cornered, unbordered, clipping view in plain translation owns every
    // pixel of its area, so moving those pixels moves nothing else.
    const CGAffineTransform& t = boxToRoot;
    if (t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1 || !m_layer->masksToBounds() || m_layer->cornerRadius() != 0
        || m_layer->borderWidth() > 0 || presentation().backgroundColor.alpha() < 1 || !m_animations.empty())
        return false;
    for (const UIView* v = this; v; v = v->m_superview) {
        Presentation shown = v->presentation();
        if (shown.alpha < 1 || (v != this && v->m_layer->borderWidth() > 0))
            return false;
    }
    if (!pass.damage.setMove(area, m_scrolledBy))
        return false;
    pass.mover = this;
    return true;
}

void UIView::damageViewsAboveMove(DamageRegion& damage) const
{
    const CGRect area = damage.moveArea();
    for (const UIView* v = this; v->m_superview; v = v->m_superview) {
        const auto& siblings = v->m_superview->m_subviews;
        auto it = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
        for (++it; it < siblings.end(); ++it) {
            const UIView& above = **it;
            if (!above.m_extentValid || above.m_extent.isEmpty())
                continue;
            const CGVector pending = above.pendingShift();
            CGRect over = above.m_extent.offsetBy(pending.dx, pending.dy).intersection(area);
            if (over.isEmpty())
                continue;
            damage.add(over);
            damage.addCarried(over);
        }
    }
}

void UIView::measureForFullDrawing(const CGRect& visible)
{
    DamageRegion none;
    DamagePass pass { none, false, nullptr, false, {} };
    CGPoint origin = presentation().frame.origin;
    collectDamage(pass, CGAffineTransform::makeTranslation(-origin.x, -origin.y), visible, true, true);
}

// `walkAll`: an ancestor changed, so every extent below is measured again. `covered`: an ancestor
// already damages its whole old and new extent, which holds everything below. A subtree with
// nothing marked is not entered: its extents stay, or only move with a scroll above it.
bool UIView::collectDamage(DamagePass& pass, const CGAffineTransform& toRoot, const CGRect& clip, bool walkAll,
    bool covered)
{
    const bool changed = m_subtreeChanged || !m_animations.empty();
    const bool scrolled = m_scrollPending && !changed;
    walkAll = walkAll || changed;
    if (!walkAll && !scrolled && !m_needsDisplay && !m_subtreeNeedsDisplay)
        return false;
    ++s_damageVisits;
    settleExtents();
    if (m_raster && (changed || scrolled || m_needsDisplay || m_subtreeNeedsDisplay))
        m_raster->invalidate();
    bool damagesWhole = changed && !covered;
    // Extents ignore the clips above, which a scroll does not move with the content: they are cut here.
    const CGRect old = m_drawnExtent.intersection(clip);

    Presentation shown = presentation();
    if (m_hidden || shown.alpha < 0.01 || !isFinite(shown)) {
        m_extent = {};
        m_extentValid = true;
        if (!pass.consume)
            return false;
        if ((changed || scrolled) && !covered)
            pass.add(old);
        bool animating = !m_animations.empty();
        clearNeedsDisplayInTree();
        m_drawnExtent = {};
        m_subtreeChanged = animating;
        m_subtreeNeedsDisplay = animating;
        return animating;
    }

    const CGSize size = shown.frame.size;
    const CGRect box { 0, 0, size.width, size.height };
    CGAffineTransform local = CGAffineTransform::makeTranslation(-size.width / 2, -size.height / 2)
                                  .concat(shown.transform)
                                  .concat(CGAffineTransform::makeTranslation(shown.frame.midX(), shown.frame.midY()));
    const CGAffineTransform boxToRoot = local.concat(toRoot);
    const CGAffineTransform contentToRoot
        = CGAffineTransform::makeTranslation(-m_boundsOrigin.x, -m_boundsOrigin.y).concat(boxToRoot);
    const CGRect boxInRoot = boxToRoot.apply(box);

    CGRect extent = boxInRoot.unionWith(contentToRoot.apply(contentDrawingRect()));
    addLayerFrames(*m_layer, contentToRoot, extent);
    // The subviews were measured and drawn at the same origin and nothing above moved: their
    // extents only move with the scroll, and only the marked ones are entered.
    const bool shifts = scrolled && pass.consume && !walkAll && m_measuredOrigin == m_drawnOrigin;
    // A scroll either moves the pixels that stay in view or draws the view whole, old and new. The
    // damage below a move is found where things are after it.
    bool coversBelow = covered || changed;
    if (shifts && !covered && offerScrollMove(pass, boxToRoot, boxInRoot.intersection(clip))) {
        // Only what changed below and the uncovered strip are drawn.
    } else if (scrolled) {
        damagesWhole = !covered;
        coversBelow = true;
    }
    const bool wasBelowMover = pass.belowMover;
    pass.belowMover = wasBelowMover || pass.mover == this;
    if (m_needsDisplay && !coversBelow)
        pass.add(contentToRoot.apply(m_dirtyRect.intersection(contentDrawingRect())).intersection(clip));

    const bool masks = m_layer->masksToBounds();
    const CGRect childClip = masks ? clip.intersection(boxInRoot) : clip;
    // The scroll in root points: the content's move through this view's scale or turn.
    const CGVector scroll { m_drawnOrigin.x - m_boundsOrigin.x, m_drawnOrigin.y - m_boundsOrigin.y };
    const CGAffineTransform& t = contentToRoot;
    const CGVector by { t.a * scroll.dx + t.c * scroll.dy, t.b * scroll.dx + t.d * scroll.dy };
    const bool walkBelow = walkAll || (scrolled && !shifts);
    bool animating = false;
    for (const auto& subview : m_subviews) {
        if (shifts)
            subview->offsetExtents(by);
        if (!shifts || !subview->movesWhole())
            animating = subview->collectDamage(pass, contentToRoot, childClip, walkBelow, coversBelow) || animating;
        extent = extent.unionWith(masks ? subview->m_extent.intersection(boxInRoot) : subview->m_extent);
    }
    pass.belowMover = wasBelowMover;
    m_extent = extent;
    m_extentValid = true;
    m_measuredOrigin = m_boundsOrigin;
    if (!pass.consume)
        return false;
    m_drawnOrigin = m_boundsOrigin;
    m_drawnExtent = extent;
    if (damagesWhole) {
        pass.add(old);
        pass.add(extent.intersection(clip));
    }
    m_needsDisplay = false;
    m_dirtyRect = {};
    m_scrollPending = false;
    m_scrolledBy = {};
    m_subtreeChanged = !m_animations.empty();
    animating = animating || m_subtreeChanged;
    m_subtreeNeedsDisplay = animating;
    return animating;
}

} // namespace sf

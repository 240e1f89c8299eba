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

enum : unsigned char { kCutLeft = 1,
    kCutRight = 2,
    kCutTop = 4,
    kCutBottom = 8 };

// The sides where a clip cuts a rectangle.
unsigned char cutSides(const CGRect& r, const CGRect& clip)
{
    if (r.isEmpty())
        return 0;
    return static_cast<unsigned char>((r.minX() < clip.minX() ? kCutLeft : 0) | (r.maxX() > clip.maxX() ? kCutRight : 0)
        | (r.minY() < clip.minY() ? kCutTop : 0) | (r.maxY() > clip.maxY() ? kCutBottom : 0));
}

unsigned char sidesAlong(CGVector move)
{
    return static_cast<unsigned char>((move.dx != 0 ? kCutLeft | kCutRight : 0) | (move.dy != 0 ? kCutTop | kCutBottom : 0));
}

} // namespace

// One walk: `consume` takes the marks and records where things were drawn; a measuring walk
// only finds the extents for one drawing.
struct UIView::DamagePass {
    DamageRegion& damage;
    bool consume;
    // The view whose scroll became the frame's pixel move.
    const UIView* mover { nullptr };
};

bool UIView::collectDamage(DamageRegion& damage, const CGRect& visible)
{
    for (const CGRect& rect : m_pendingDamage)
        damage.add(rect);
    m_pendingDamage.clear();
    DamagePass pass { damage, true };
    // The root sits at the origin whatever its frame says, as the renderer draws it.
    CGPoint origin = presentation().frame.origin;
    bool animating = collectDamage(pass, CGAffineTransform::makeTranslation(-origin.x, -origin.y), visible, false, false);
    if (pass.mover)
        pass.mover->damageViewsAboveMove(damage);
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
    const CGVector d = damage.moveDelta();
    for (const UIView* v = this; v->m_superview; v = v->m_superview) {
        const auto& siblings = v->m_superview->m_subviews;
        auto it = std::find_if(siblings.begin(), siblings.end(), [v](const auto& s) { return s.get() == v; });
        for (++it; it < siblings.end(); ++it) {
            const UIView& above = **it;
            if (!above.m_frameExtentValid || above.m_frameExtent.isEmpty())
                continue;
            CGRect over = above.m_frameExtent.intersection(area);
            if (over.isEmpty())
                continue;
            damage.add(over);
            damage.add(over.offsetBy(-d.dx, -d.dy).intersection(area));
        }
    }
}

void UIView::measureForFullDrawing(const CGRect& visible)
{
    DamageRegion none;
    DamagePass pass { none, false };
    CGPoint origin = presentation().frame.origin;
    collectDamage(pass, CGAffineTransform::makeTranslation(-origin.x, -origin.y), visible, true, true);
}

bool UIView::movesWhole(const ExtentShift& shift) const
{
    return !m_subtreeChanged && !m_subtreeNeedsDisplay && !m_needsDisplay && !m_scrollPending && !m_needsLayout
        && m_animations.empty() && m_frameExtentValid && !(m_cutSides & sidesAlong(shift.by));
}

void UIView::shiftExtents(const ExtentShift& shift)
{
    // Nothing was cut along the move, so the extent is whole there and the clip cuts it anew.
    const CGRect moved = m_frameExtent.offsetBy(shift.by.dx, shift.by.dy);
    if (!m_frameExtent.isEmpty() && !(cutSides(moved, shift.clip) & sidesAlong(shift.by))) {
        // Still wholly inside along the move, as is everything below.
        offsetExtents(shift.by);
        return;
    }
    if (!m_frameExtent.isEmpty()) {
        const unsigned char along = sidesAlong(shift.by);
        m_cutSides = static_cast<unsigned char>((m_cutSides & ~along) | (cutSides(moved, shift.clip) & along));
        m_frameExtent = moved.intersection(shift.clip);
    }
    if (!m_drawnExtent.isEmpty())
        m_drawnExtent = m_drawnExtent.offsetBy(shift.by.dx, shift.by.dy).intersection(shift.clip);
    for (const auto& subview : m_subviews)
        subview->shiftExtents(shift);
}

void UIView::offsetExtents(CGVector by)
{
    if (!m_frameExtent.isEmpty())
        m_frameExtent.origin = { m_frameExtent.origin.x + by.dx, m_frameExtent.origin.y + by.dy };
    if (!m_drawnExtent.isEmpty())
        m_drawnExtent.origin = { m_drawnExtent.origin.x + by.dx, m_drawnExtent.origin.y + by.dy };
    for (const auto& subview : m_subviews)
        subview->offsetExtents(by);
}

// `walkAll`: an ancestor changed, so every extent below is measured again. `covered`: an ancestor
// already damages its whole old and new extent, which holds everything below.
bool UIView::collectDamage(DamagePass& pass, const CGAffineTransform& toRoot, const CGRect& clip, bool walkAll,
    bool covered)
{
    bool changed = m_subtreeChanged || !m_animations.empty();
    const bool scrolled = m_scrollPending && !changed;
    walkAll = walkAll || changed || scrolled;
    if (!walkAll && !m_needsDisplay && !m_subtreeNeedsDisplay)
        return false;
    if (m_raster && (changed || scrolled || m_needsDisplay || m_subtreeNeedsDisplay))
        m_raster->invalidate();
    DamageRegion& damage = pass.damage;
    bool damagesWhole = (changed || scrolled) && !covered;
    const CGRect old = m_drawnExtent;

    Presentation shown = presentation();
    if (m_hidden || shown.alpha < 0.01 || !isFinite(shown)) {
        m_frameExtent = {};
        m_cutSides = 0;
        m_frameExtentValid = true;
        if (!pass.consume)
            return false;
        if (damagesWhole)
            damage.add(old);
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
    m_cutSides = cutSides(extent, clip);
    extent = extent.intersection(clip);
    if (scrolled && !covered && pass.consume && offerScrollMove(pass, boxToRoot, boxInRoot.intersection(clip))) {
        damagesWhole = false;
        changed = false;
    } else if (scrolled) {
        changed = true;
    }
    if (m_needsDisplay && !covered && !changed)
        damage.add(contentToRoot.apply(m_dirtyRect.intersection(contentDrawingRect())).intersection(clip));

    const CGRect childClip = m_layer->masksToBounds() ? clip.intersection(boxInRoot) : clip;
    // Subviews that nothing marked since the last frame measured them only moved with the scrolled pixels.
    const bool shifts = pass.mover == this && m_measuredOrigin == m_drawnOrigin && childClip == m_measuredClip
        && childClip == m_drawnClip;
    const ExtentShift shift { { m_drawnOrigin.x - m_boundsOrigin.x, m_drawnOrigin.y - m_boundsOrigin.y }, childClip };
    bool animating = false;
    for (const auto& subview : m_subviews) {
        if (shifts && subview->movesWhole(shift))
            subview->shiftExtents(shift);
        else
            animating = subview->collectDamage(pass, contentToRoot, childClip, walkAll, covered || changed) || animating;
        extent = extent.unionWith(subview->m_frameExtent);
        m_cutSides |= subview->m_cutSides;
    }
    m_frameExtent = extent;
    m_frameExtentValid = true;
    m_measuredOrigin = m_boundsOrigin;
    m_measuredClip = childClip;
    if (!pass.consume)
        return false;
    m_drawnOrigin = m_boundsOrigin;
    m_drawnClip = childClip;

    m_drawnExtent = extent;
    if (damagesWhole) {
        damage.add(old);
        damage.add(extent);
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

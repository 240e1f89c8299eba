// Finding the view whose opaque background hides everything drawn before it in a partial frame.
#include <algorithm>
#include <cmath>

#include "ui/graphics/DamageRegion.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// Whether the box's fill covers every pixel of `need` whole, so that an opaque colour there leaves
// exactly that colour whatever was below.
bool coversWhole(const CGRect& box, const PixelRect& need, double scale)
{
    return std::ceil(box.minX() * scale - 1e-9) <= need.x && std::ceil(box.minY() * scale - 1e-9) <= need.y
        && std::floor(box.maxX() * scale + 1e-9) >= need.x + need.width
        && std::floor(box.maxY() * scale + 1e-9) >= need.y + need.height;
}

bool contains(const CGRect& outer, const CGRect& inner)
{
    return outer.minX() <= inner.minX() && outer.minY() <= inner.minY() && outer.maxX() >= inner.maxX()
        && outer.maxY() >= inner.maxY();
}

bool isPlain(const UIView::Presentation& shown)
{
    const CGRect& f = shown.frame;
    return shown.alpha >= 1 && shown.transform.isIdentity() && std::isfinite(f.origin.x) && std::isfinite(f.origin.y)
        && std::isfinite(f.size.width) && std::isfinite(f.size.height);
}

} // namespace

const UIView* UIView::opaqueCover(const DamageRegion& damage) const
{
    PixelRect need;
    for (const PixelRect& r : damage.rects())
        need = need.unionWith(r);
    Presentation shown = presentation();
    if (need.isEmpty() || m_hidden || !isPlain(shown))
        return nullptr;
    // The root sits at the origin whatever its frame says.
    return findOpaqueCover(need, damage.scale(), CGPointZero, shown, {});
}

const UIView* UIView::findOpaqueCover(const PixelRect& need, double scale, CGPoint boxOrigin,
    const Presentation& shown, CGVector pending) const
{
    const CGRect box { boxOrigin, shown.frame.size };
    const bool square = m_layer->cornerRadius() <= 0;
    // A cached bitmap is not drawn pixel for pixel; a clip that cuts the damage shows what is below.
    if (m_layer->shouldRasterize() || (m_layer->masksToBounds() && (!square || !coversWhole(box, need, scale))))
        return nullptr;
    const CGRect needPoints { need.x / scale, need.y / scale, need.width / scale, need.height / scale };
    const CGPoint contentOrigin { boxOrigin.x - m_boundsOrigin.x, boxOrigin.y - m_boundsOrigin.y };
    // The subviews' extents, with the move still owed to them.
    const CGVector below { pending.dx + m_childShift.dx, pending.dy + m_childShift.dy };
    // The last drawn first: a cover drawn later hides more.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const UIView& subview = **it;
        if (subview.m_hidden || !subview.m_extentValid
            || !contains(subview.m_extent.offsetBy(below.dx, below.dy), needPoints))
            continue;
        Presentation sub = subview.presentation();
        if (!isPlain(sub))
            continue;
        CGPoint origin { contentOrigin.x + sub.frame.origin.x, contentOrigin.y + sub.frame.origin.y };
        if (const UIView* cover = subview.findOpaqueCover(need, scale, origin, sub, below))
            return cover;
    }
    if (square && shown.backgroundColor.alpha() >= 1 && coversWhole(box, need, scale))
        return this;
    return nullptr;
}

} // namespace sf

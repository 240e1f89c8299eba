// The drawing walk, coordinate conversion and hit-testing of UIView.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ui/graphics/CGContext.h"
#include "ui/graphics/DamageRegion.h"
#include "ui/graphics/SubtreeRaster.h"
#include "ui/view/UIView.h"

namespace sf {

namespace {

// Maps a point of a view's bounds into its superview's coordinates (model values).
CGPoint toSuperview(const UIView& view, CGPoint p)
{
    CGRect f = view.frame();
    CGRect b = view.bounds();
    CGPoint d { p.x - b.origin.x - f.size.width / 2, p.y - b.origin.y - f.size.height / 2 };
    CGPoint t = view.transform().apply(d);
    return { f.midX() + t.x, f.midY() + t.y };
}

CGPoint fromSuperview(const UIView& view, CGPoint p)
{
    CGRect f = view.frame();
    CGRect b = view.bounds();
    CGPoint d = view.transform().inverted().apply(CGPoint { p.x - f.midX(), p.y - f.midY() });
    return { d.x + b.origin.x + f.size.width / 2, d.y + b.origin.y + f.size.height / 2 };
}

CGPoint toRoot(const UIView* view, CGPoint p)
{
    for (const UIView* v = view; v && v->superview(); v = v->superview())
        p = toSuperview(*v, p);
    return p;
}

CGPoint fromRoot(const UIView* view, CGPoint p)
{
    std::vector<const UIView*> chain;
    for (const UIView* v = view; v && v->superview(); v = v->superview())
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = fromSuperview(**it, p);
    return p;
}

} // namespace

void UIView::drawHierarchy(CGContext& context)
{
    if (m_hidden)
        return;
    // Outside the damage nothing changed; a view not measured yet (added while drawing) always draws.
    const DamageRegion* damage = context.damage();
    if (damage && m_extentValid && !context.damageReaches(m_extent))
        return;
    // Before the opaque cover only the views on the way to it matter, and those only for what they
    // draw after it.
    bool own = true;
    if (const UIView* cover = context.opaqueCover()) {
        if (cover == this)
            context.setOpaqueCover(nullptr);
        else if (cover->isDescendantOfView(this))
            own = false;
        else
            return;
    }
    // A view added while an ancestor was drawing (content built in drawRect) missed the layout pass.
    if (m_needsLayout) {
        m_needsLayout = false;
        layoutSubviews();
    }
    Presentation shown = presentation();
    if (shown.alpha < 0.01)
        return;
    // A non-finite geometry would put the cairo context into a permanent error state.
    const CGAffineTransform& t = shown.transform;
    for (CGFloat v : { shown.frame.origin.x, shown.frame.origin.y, shown.frame.size.width, shown.frame.size.height,
             t.a, t.b, t.c, t.d, t.tx, t.ty }) {
        if (!std::isfinite(v))
            return;
    }
    context.saveGState();
    context.translate(shown.frame.midX(), shown.frame.midY());
    if (!shown.transform.isIdentity())
        context.concatCTM(shown.transform);
    context.translate(-shown.frame.size.width / 2, -shown.frame.size.height / 2);
    bool group = shown.alpha < 1;
    if (group) {
        // The scratch group covers only what this subtree draws, not the whole surface.
        if (damage && m_extentValid)
            context.clipToRootRect(m_extent);
        context.beginTransparencyLayer(shown.alpha);
    }

    CGRect box { 0, 0, shown.frame.size.width, shown.frame.size.height };
    bool copied = false;
    if (m_layer->shouldRasterize()) {
        if (!m_raster)
            m_raster = std::make_unique<SubtreeRaster>();
        if (needsDisplayInTree())
            m_raster->invalidate();
        CGRect content = contentDrawingRect();
        CGRect area = box.unionWith(content.offsetBy(-m_boundsOrigin.x, -m_boundsOrigin.y));
        copied = m_raster->composite(context, area, [&](CGContext& inner) { drawContents(inner, box, shown.backgroundColor); });
    }
    if (!copied)
        drawContents(context, box, shown.backgroundColor, own);
    if (group)
        context.endTransparencyLayer();
    context.restoreGState();
}

int UIView::rasterDraws() const
{
    return m_raster ? m_raster->draws() : 0;
}

void UIView::drawContents(CGContext& context, const CGRect& box, const UIColor& background, bool own)
{
    CGFloat radius = m_layer->cornerRadius();
    if (m_layer->masksToBounds()) {
        context.beginPath();
        context.addRoundedRect(box, radius);
        context.clip();
    }
    if (own && !background.isClear()) {
        context.saveGState();
        context.setFillColor(background);
        if (radius <= 0) {
            // Backgrounds span whole screens under small damage; a square one is cut to it.
            context.fillRect(box);
        } else {
            context.beginPath();
            context.addRoundedRect(box, radius);
            context.fillPath();
        }
        context.restoreGState();
    }

    context.translate(-m_boundsOrigin.x, -m_boundsOrigin.y);
    if (own) {
        context.saveGState();
        // Content stays inside the view, as a backing store of the bounds' size would keep it.
        context.clipToPixelsOfRect(contentDrawingRect());
        drawRect(context, bounds());
        context.restoreGState();
        for (auto& sublayer : m_layer->sublayers())
            sublayer->render(context);
    }
    settleExtents();
    // Held for the drawing, which may change the list; those the damage does not reach are left
    // out first, so that a long list costs little more than the few it draws.
    const DamageRegion* damage = context.damage();
    std::vector<std::shared_ptr<UIView>> subviews;
    for (const auto& subview : m_subviews) {
        if (!damage || !subview->m_extentValid || damage->intersects(subview->m_extent))
            subviews.push_back(subview);
    }
    for (auto& subview : subviews)
        subview->drawHierarchy(context);
    context.translate(m_boundsOrigin.x, m_boundsOrigin.y);

    if (CGFloat width = m_layer->borderWidth(); width > 0) {
        context.setStrokeColor(m_layer->borderColor());
        context.setLineWidth(width);
        context.beginPath();
        context.addRoundedRect(box.insetBy(width / 2, width / 2), radius > width / 2 ? radius - width / 2 : 0);
        context.strokePath();
    }
}

CGPoint UIView::convertPointToView(CGPoint point, const UIView* view) const
{
    CGPoint root = toRoot(this, point);
    return view ? fromRoot(view, root) : root;
}

CGPoint UIView::convertPointFromView(CGPoint point, const UIView* view) const
{
    CGPoint root = view ? toRoot(view, point) : point;
    return fromRoot(this, root);
}

CGRect UIView::convertRectToView(const CGRect& rect, const UIView* view) const
{
    return boundingBoxOfMappedCorners(rect, [&](CGPoint p) { return convertPointToView(p, view); });
}

CGRect UIView::convertRectFromView(const CGRect& rect, const UIView* view) const
{
    return boundingBoxOfMappedCorners(rect, [&](CGPoint p) { return convertPointFromView(p, view); });
}

bool UIView::pointInside(CGPoint point, UIEvent*) const
{
    return bounds().contains(point);
}

UIView* UIView::hitTest(CGPoint point, UIEvent* event)
{
    if (m_hidden || !m_userInteractionEnabled || m_alpha < 0.01)
        return nullptr;
    if (!pointInside(point, event))
        return nullptr;
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        auto subview = *it; // a hit test may reorder subviews
        if (UIView* hit = subview->hitTest(fromSuperview(*subview, point), event))
            return hit;
    }
    return this;
}

} // namespace sf

/*
 * Layers form a tree that owns its sublayers through shared pointers and points back up with raw
 * pointers. Only a view's own root layer holds m_view, and any change to a drawn property reaches
 * that view through owningView, which redraws the view's whole subtree. render draws each layer
 * recursively in its parent's coordinates: frame offset, an optional opacity group, a clip for
 * rounded or masking layers, background, custom drawing, sublayers, then border. CAGradientLayer
 * supplies a linear gradient as its custom drawing.
 */
#include "ui/CALayer.h"

#include <algorithm>

#include "ui/CGContext.h"
#include "ui/UIView.h"

namespace sf {

// Sublayers held elsewhere outlive this layer, so their back pointers are cleared here.
CALayer::~CALayer()
{
    for (auto& sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
}

// Returns early on an equal value, so setting an unchanged property causes no redraw.
#define SF_LAYER_SET(member, value) \
    if (member == value)            \
        return;                     \
    member = value;                 \
    setNeedsDisplay();

void CALayer::setFrame(const CGRect& frame)
{
    SF_LAYER_SET(m_frame, frame)
}
void CALayer::setCornerRadius(CGFloat radius)
{
    SF_LAYER_SET(m_cornerRadius, radius)
}
void CALayer::setBorderWidth(CGFloat width)
{
    SF_LAYER_SET(m_borderWidth, width)
}
void CALayer::setBorderColor(const UIColor& color)
{
    SF_LAYER_SET(m_borderColor, color)
}
void CALayer::setMasksToBounds(bool masks)
{
    SF_LAYER_SET(m_masksToBounds, masks)
}
void CALayer::setBackgroundColor(const UIColor& color)
{
    SF_LAYER_SET(m_backgroundColor, color)
}
void CALayer::setShouldRasterize(bool rasterize)
{
    SF_LAYER_SET(m_shouldRasterize, rasterize)
}
void CALayer::setHidden(bool hidden)
{
    SF_LAYER_SET(m_hidden, hidden)
}
void CALayer::setOpacity(CGFloat opacity)
{
    SF_LAYER_SET(m_opacity, opacity)
}

#undef SF_LAYER_SET

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer)
{
    insertSublayer(layer, m_sublayers.size());
}

void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index)
{
    // Refuses null, the layer itself, and a layer that belongs to a view.
    if (!layer || layer.get() == this || layer->m_view)
        return;
    // A separate reference keeps the layer alive while its old parent drops it.
    auto keep = layer;
    layer->removeFromSuperlayer();
    // An index past the end appends; for example, index 10 with 3 sublayers inserts at 3.
    index = std::min(index, m_sublayers.size());
    m_sublayers.insert(m_sublayers.begin() + static_cast<std::ptrdiff_t>(index), layer);
    layer->m_superlayer = this;
    setNeedsDisplay();
}

void CALayer::removeFromSuperlayer()
{
    CALayer* parent = m_superlayer;
    if (!parent)
        return;
    // Keeps this layer alive while the parent erases its pointer. This requires the layer to be
    // owned by a shared_ptr; otherwise shared_from_this throws std::bad_weak_ptr.
    auto keep = shared_from_this();
    m_superlayer = nullptr;
    std::erase_if(parent->m_sublayers, [this](const auto& l) { return l.get() == this; });
    // The old parent redraws, since this layer, now detached, no longer reaches a view.
    parent->setNeedsDisplay();
}

UIView* CALayer::owningView() const
{
    // Only the root of the tree can carry a view, so a detached subtree gives null.
    const CALayer* layer = this;
    while (layer->m_superlayer)
        layer = layer->m_superlayer;
    return layer->m_view;
}

void CALayer::removeAllAnimations()
{
    if (m_view)
        m_view->removeAllAnimations();
}

void CALayer::setNeedsDisplay()
{
    // A sublayer may lie outside the view and clipping changes what the subviews show: the view's
    // whole extent is drawn again.
    if (UIView* view = owningView())
        view->setNeedsDisplayOfSubtree();
}

void CALayer::render(CGContext& context) const
{
    // Layers that are all but invisible are skipped along with their sublayers.
    if (m_hidden || m_opacity < 0.01)
        return;
    context.saveGState();
    context.translate(m_frame.origin.x, m_frame.origin.y);
    // With opacity below 1, the layer and its sublayers are composited as one, so overlapping
    // parts do not show through each other.
    bool group = m_opacity < 1;
    CGRect box = bounds();
    if (group) {
        // A scratch group as large as the layer, when nothing of it reaches outside.
        if (m_sublayers.empty())
            context.clipToPixelsOfRect(box);
        context.beginTransparencyLayer(m_opacity);
    }
    // A corner radius clips even without masksToBounds. The clip is set before the background and
    // holds until restore, so the background, the content and the sublayers all follow the rounded
    // shape.
    if (m_masksToBounds || m_cornerRadius > 0) {
        context.beginPath();
        context.addRoundedRect(box, m_cornerRadius);
        context.clip();
    }
    if (!m_backgroundColor.isClear()) {
        context.setFillColor(m_backgroundColor);
        context.fillRect(box);
    }
    drawInContext(context);
    for (auto& sublayer : m_sublayers)
        sublayer->render(context);
    if (m_borderWidth > 0) {
        context.setStrokeColor(m_borderColor);
        context.setLineWidth(m_borderWidth);
        context.beginPath();
        // The stroke is centred on the path, so insetting by half the width keeps it inside the
        // box; for example, a 4-point border is traced 2 points in.
        context.addRoundedRect(box.insetBy(m_borderWidth / 2, m_borderWidth / 2), m_cornerRadius);
        context.strokePath();
    }
    // Closes the group before restoring state, pairing it with its begin.
    if (group)
        context.endTransparencyLayer();
    context.restoreGState();
}

// The base layer draws no content of its own; subclasses override this.
void CALayer::drawInContext(CGContext&) const
{
}

void CAGradientLayer::setColors(std::vector<UIColor> colors)
{
    // Equal colours return early so no redraw is requested.
    if (m_colors == colors)
        return;
    m_colors = std::move(colors);
    setNeedsDisplay();
}

void CAGradientLayer::setLocations(std::vector<CGFloat> locations)
{
    if (m_locations == locations)
        return;
    m_locations = std::move(locations);
    setNeedsDisplay();
}

void CAGradientLayer::setStartPoint(CGPoint point)
{
    if (m_start == point)
        return;
    m_start = point;
    setNeedsDisplay();
}

void CAGradientLayer::setEndPoint(CGPoint point)
{
    if (m_end == point)
        return;
    m_end = point;
    setNeedsDisplay();
}

void CAGradientLayer::drawInContext(CGContext& context) const
{
    if (m_colors.empty())
        return;
    CGRect box = bounds();
    context.saveGState();
    context.clipToRect(box);
    // Start and end are unit points scaled by the box size; for example, (0.5, 0) in a 200 by 100
    // box gives (100, 0).
    context.drawLinearGradient(m_colors, m_locations,
        { box.size.width * m_start.x, box.size.height * m_start.y },
        { box.size.width * m_end.x, box.size.height * m_end.y });
    context.restoreGState();
}

} // namespace sf

/*
 * Keeps a tree of layers: parents hold sublayers by shared_ptr and each sublayer points back to
 * its parent. A setter that really changes a value asks the view at the root of the tree to redraw
 * its whole subtree. render draws a layer in this order: background, own content, sublayers, then
 * border. An opacity below 1 wraps that drawing in a transparency group.
 */
#include "ui/view/CALayer.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"
#include "ui/view/UIView.h"

namespace sf {

CALayer::~CALayer()
{
    // Sublayers held elsewhere may outlive this layer, so their back pointers are cleared to avoid
    // pointing at a destroyed parent.
    for (auto& sublayer : m_sublayers)
        sublayer->m_superlayer = nullptr;
}

namespace {

// Stores value and says whether it changed.
template <typename T>
bool assignIfChanged(T& member, const T& value)
{
    // An equal value returns false, so a setter called with the current value triggers no redraw;
    // CGFloat values are compared exactly.
    if (member == value)
        return false;
    member = value;
    return true;
}

} // namespace

void CALayer::setFrame(const CGRect& frame)
{
    if (assignIfChanged(m_frame, frame))
        setNeedsDisplay();
}
void CALayer::setCornerRadius(CGFloat radius)
{
    if (assignIfChanged(m_cornerRadius, radius))
        setNeedsDisplay();
}
void CALayer::setBorderWidth(CGFloat width)
{
    if (assignIfChanged(m_borderWidth, width))
        setNeedsDisplay();
}
void CALayer::setBorderColor(const UIColor& color)
{
    if (assignIfChanged(m_borderColor, color))
        setNeedsDisplay();
}
void CALayer::setMasksToBounds(bool masks)
{
    if (assignIfChanged(m_masksToBounds, masks))
        setNeedsDisplay();
}
void CALayer::setBackgroundColor(const UIColor& color)
{
    if (assignIfChanged(m_backgroundColor, color))
        setNeedsDisplay();
}
void CALayer::setShouldRasterize(bool rasterize)
{
    if (assignIfChanged(m_shouldRasterize, rasterize))
        setNeedsDisplay();
}
void CALayer::setHidden(bool hidden)
{
    if (assignIfChanged(m_hidden, hidden))
        setNeedsDisplay();
}
void CALayer::setOpacity(CGFloat opacity)
{
    if (assignIfChanged(m_opacity, opacity))
        setNeedsDisplay();
}

void CALayer::addSublayer(const std::shared_ptr<CALayer>& layer)
{
    insertSublayer(layer, m_sublayers.size());
}

void CALayer::insertSublayer(const std::shared_ptr<CALayer>& layerRef, std::size_t index)
{
    // A null layer, this layer itself, and any layer that belongs to a view are ignored.
    if (!layerRef || layerRef.get() == this || layerRef->m_view)
        return;
    // A copy: the reference may be an element of the old superlayer's list, erased below.
    const std::shared_ptr<CALayer> layer = layerRef; // NOLINT(performance-unnecessary-copy-initialization)
    // The layer leaves any old parent first, including this one, and the index is then clamped to
    // the shortened list. For example, [a, b, c] with a inserted at 3 becomes [b, c, a].
    layer->removeFromSuperlayer();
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
    // The parent's list holds a shared_ptr to this layer, so shared_from_this works. The extra
    // reference keeps the layer alive while the erase drops the parent's reference.
    auto keep = shared_from_this();
    m_superlayer = nullptr;
    std::erase_if(parent->m_sublayers, [this](const auto& l) { return l.get() == this; });
    parent->setNeedsDisplay();
}

UIView* CALayer::owningView() const
{
    const CALayer* layer = this;
    // Only the root layer's view counts, so a sublayer redraws the view whose layer heads its
    // tree.
    while (layer->m_superlayer)
        layer = layer->m_superlayer;
    return layer->m_view;
}

void CALayer::removeAllAnimations()
{
    // Only a view's own layer forwards this; a free-standing layer does nothing.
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
    // An opacity below 0.01 counts as invisible and skips the whole subtree.
    if (m_hidden || m_opacity < 0.01)
        return;
    context.saveGState();
    context.translate(m_frame.origin.x, m_frame.origin.y);
    bool group = m_opacity < 1;
    CGRect box = bounds();
    if (group) {
        // A scratch group as large as the layer, when nothing of it reaches outside.
        if (m_sublayers.empty())
            context.clipToPixelsOfRect(box);
        context.beginTransparencyLayer(m_opacity);
    }
    // A positive corner radius clips even without masksToBounds, and the clip also covers the
    // sublayers and the border drawn below.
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
        // The stroke is centred on its path, so insetting by half the width keeps it inside the
        // box: width 4 gives a path 2 in, painting from 0 to 4.
        context.addRoundedRect(box.insetBy(m_borderWidth / 2, m_borderWidth / 2), m_cornerRadius);
        context.strokePath();
    }
    // Closing the group composites everything drawn since it began at m_opacity. It must come
    // before restoreGState.
    if (group)
        context.endTransparencyLayer();
    context.restoreGState();
}

void CALayer::drawInContext(CGContext&) const
{
}

void CAGradientLayer::setColors(std::vector<UIColor> colors)
{
    // A vector that is unchanged causes no redraw, as with the other setters.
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
    // The clip confines the gradient to the bounds, and restoring the state keeps it off the
    // sublayers drawn next.
    context.clipToRect(box);
    // Unit points are scaled by the box size. For a 200 by 100 box, the defaults (0.5, 0) and
    // (0.5, 1) become (100, 0) and (100, 100), which runs top to bottom.
    context.drawLinearGradient(m_colors, m_locations,
        { box.size.width * m_start.x, box.size.height * m_start.y },
        { box.size.width * m_end.x, box.size.height * m_end.y });
    context.restoreGState();
}

} // namespace sf

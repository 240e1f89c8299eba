#pragma once

#include <memory>
#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

namespace sf {

class CGContext;
class UIView;

// The drawing properties of a view (corner radius, border, clipping) and of free-standing
// sublayers such as a gradient. A view owns its layer; sublayers are held strongly by their
// superlayer and know it by a raw back pointer that the superlayer clears.
class CALayer : public std::enable_shared_from_this<CALayer> {
public:
    CALayer() = default;
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;
    virtual ~CALayer();

    static std::shared_ptr<CALayer> layer() { return std::make_shared<CALayer>(); }

    // Frame in the superlayer (unused for a view's own layer, which follows the view).
    CGRect frame() const { return m_frame; }
    void setFrame(const CGRect& frame);
    CGRect bounds() const { return { 0, 0, m_frame.size.width, m_frame.size.height }; }

    CGFloat cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(CGFloat radius);
    CGFloat borderWidth() const { return m_borderWidth; }
    void setBorderWidth(CGFloat width);
    UIColor borderColor() const { return m_borderColor; }
    void setBorderColor(const UIColor& color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool masks);
    // Only for free-standing layers; a view's layer draws the view's background colour.
    UIColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const UIColor& color);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    CGFloat opacity() const { return m_opacity; }
    void setOpacity(CGFloat opacity);
    // A view's layer only: the view and its subviews are drawn once into a bitmap and copied
    // while nothing in them changes (what they draw outside the view's content area is cut).
    bool shouldRasterize() const { return m_shouldRasterize; }
    void setShouldRasterize(bool rasterize);

    // Kept for callers that set them; shadows are not drawn.
    UIColor shadowColor() const { return m_shadowColor; }
    void setShadowColor(const UIColor& color) { m_shadowColor = color; }
    CGFloat shadowOpacity() const { return m_shadowOpacity; }
    void setShadowOpacity(CGFloat opacity) { m_shadowOpacity = opacity; }
    CGSize shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(CGSize offset) { m_shadowOffset = offset; }
    CGFloat shadowRadius() const { return m_shadowRadius; }
    void setShadowRadius(CGFloat radius) { m_shadowRadius = radius; }

    const std::vector<std::shared_ptr<CALayer>>& sublayers() const { return m_sublayers; }
    void addSublayer(const std::shared_ptr<CALayer>& layer);
    void insertSublayer(const std::shared_ptr<CALayer>& layer, std::size_t index);
    void removeFromSuperlayer();
    CALayer* superlayer() const { return m_superlayer; }
    // The view whose layer this is, or whose layer tree holds this one.
    UIView* owningView() const;

    // Stops every animation of the owning view's properties (their completions get false).
    void removeAllAnimations();

    // Draws this free-standing layer and its sublayers in the superlayer's coordinates.
    void render(CGContext& context) const;
    // Draws the layer's own content into its bounds; subclasses draw gradients and shapes.
    virtual void drawInContext(CGContext& context) const;

protected:
    // A look of the layer changed: the owning view's whole extent draws again. The setters call
    // it; nothing outside the layers does.
    void setNeedsDisplay();

private:
    friend class UIView;

    UIView* m_view { nullptr };
    CALayer* m_superlayer { nullptr };
    CGRect m_frame;
    CGFloat m_cornerRadius { 0 };
    CGFloat m_borderWidth { 0 };
    UIColor m_borderColor { UIColor::blackColor() };
    bool m_masksToBounds { false };
    UIColor m_backgroundColor { UIColor::clearColor() };
    bool m_hidden { false };
    CGFloat m_opacity { 1 };
    bool m_shouldRasterize { false };
    UIColor m_shadowColor { UIColor::blackColor() };
    CGFloat m_shadowOpacity { 0 };
    CGSize m_shadowOffset { 0, -3 };
    CGFloat m_shadowRadius { 3 };
    std::vector<std::shared_ptr<CALayer>> m_sublayers;
};

// A layer filled with a linear gradient. Points are in the unit square of the layer's bounds.
class CAGradientLayer : public CALayer {
public:
    static std::shared_ptr<CAGradientLayer> layer() { return std::make_shared<CAGradientLayer>(); }

    const std::vector<UIColor>& colors() const { return m_colors; }
    void setColors(std::vector<UIColor> colors);
    // Stops from 0 to 1, one per colour; empty spreads the colours evenly.
    const std::vector<CGFloat>& locations() const { return m_locations; }
    void setLocations(std::vector<CGFloat> locations);
    CGPoint startPoint() const { return m_start; }
    void setStartPoint(CGPoint point);
    CGPoint endPoint() const { return m_end; }
    void setEndPoint(CGPoint point);

    void drawInContext(CGContext& context) const override;

private:
    std::vector<UIColor> m_colors;
    std::vector<CGFloat> m_locations;
    CGPoint m_start { 0.5, 0 };
    CGPoint m_end { 0.5, 1 };
};

} // namespace sf

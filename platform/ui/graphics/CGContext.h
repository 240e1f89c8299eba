#pragma once

#include <vector>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

struct _cairo;

namespace sf {

class DamageRegion;
struct PixelRect;
class UIView;

enum class CGLineCap { Butt,
    Round,
    Square };
enum class CGLineJoin { Miter,
    Round,
    Bevel };

// A drawing context over a cairo context, with the platform's drawing vocabulary. Coordinates
// are points; the surface scale is already in the current matrix. It does not own the cairo context.
class CGContext {
public:
    explicit CGContext(_cairo* cr)
        : m_cr(cr)
    {
    }

    _cairo* cairo() const { return m_cr; }

    void saveGState();
    void restoreGState();
    void translate(CGFloat x, CGFloat y);
    void scale(CGFloat sx, CGFloat sy);
    void rotate(CGFloat angle);
    void concatCTM(const CGAffineTransform& t);

    void setFillColor(const UIColor& color);
    void setStrokeColor(const UIColor& color);
    void setLineWidth(CGFloat width);
    void setLineCap(CGLineCap cap);
    void setLineJoin(CGLineJoin join);
    void setLineDash(const std::vector<CGFloat>& lengths, CGFloat phase = 0);

    // Path building.
    void beginPath();
    void moveTo(CGPoint p);
    void addLineTo(CGPoint p);
    void addCurveTo(CGPoint c1, CGPoint c2, CGPoint end);
    void addQuadCurveTo(CGPoint control, CGPoint end);
    // Angles in radians, measured clockwise from the x axis on screen (y down).
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void addRect(const CGRect& r);
    void addEllipseInRect(const CGRect& r);
    void addRoundedRect(const CGRect& r, CGFloat radius);
    void closePath();

    void fillPath();
    void strokePath();
    void fillAndStrokePath();
    void clip();

    // Under a damage region only the whole pixels the damage holds are filled, and the partly
    // covered edge pixels.
    void fillRect(const CGRect& r);
    void strokeRect(const CGRect& r);
    void fillEllipseInRect(const CGRect& r);
    void strokeEllipseInRect(const CGRect& r);
    void clipToRect(const CGRect& r);
    void clearRect(const CGRect& r);

    // Fills the current clip with a linear gradient between two points.
    void drawLinearGradient(const std::vector<UIColor>& colors, const std::vector<CGFloat>& locations,
        CGPoint start, CGPoint end);

    // Everything drawn between begin and end is composited at once with the given alpha.
    void beginTransparencyLayer(CGFloat alpha);
    void endTransparencyLayer();

    // Clips to the whole device pixels the rectangle touches (to the rectangle itself when the
    // matrix turns or skews), so that content is cut at the box without softening its edge pixels.
    void clipToPixelsOfRect(const CGRect& r);
    // The part of the root being drawn again, with the root's points-to-pixels scale; none draws all.
    const DamageRegion* damage() const { return m_damage; }
    void setDamage(const DamageRegion* damage) { m_damage = damage; }
    // Whether the damage meets a rectangle in root points inside the current clip; true without damage.
    bool damageReaches(const CGRect& rect);
    // Clips to a rectangle in root points (needs a damage region for the scale).
    void clipToRootRect(const CGRect& r);
    // Adds to the path the damaged parts of a rectangle of device pixels (all of it without damage),
    // for fills and copies on whole pixels, which such a cut leaves pixel for pixel as they were
    // (cairo shades the edge of a shape between pixels differently when cut). The matrix must be
    // the identity.
    void addDamagedPixels(const PixelRect& r);
    // A view whose opaque background will paint over every damaged pixel: until it is drawn, views
    // not on the way to it draw nothing. The drawing clears it on reaching it.
    const UIView* opaqueCover() const { return m_opaqueCover; }
    void setOpaqueCover(const UIView* view) { m_opaqueCover = view; }

private:
    _cairo* m_cr;
    const DamageRegion* m_damage { nullptr };
    const UIView* m_opaqueCover { nullptr };
    std::vector<CGFloat> m_layerAlphas;
};

} // namespace sf

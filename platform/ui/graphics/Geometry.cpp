/*
 * Implements CGRect's set operations, rounding and text form, CGAffineTransform's composition,
 * inversion and rectangle mapping, and interpolation of rectangles and transforms. Rectangle
 * operations read edges through minX/maxX/minY/maxY, so a negative size acts as its standardised
 * form.
 */
#include "ui/graphics/Geometry.h"

#include <algorithm>
#include <cstdio>

namespace sf {

bool CGRect::contains(const CGRect& r) const
{
    // Edges are inclusive here, so every rectangle contains itself.
    return r.minX() >= minX() && r.maxX() <= maxX() && r.minY() >= minY() && r.maxY() <= maxY();
}

bool CGRect::intersects(const CGRect& r) const
{
    return !intersection(r).isEmpty();
}

CGRect CGRect::intersection(const CGRect& r) const
{
    CGFloat x0 = std::max(minX(), r.minX());
    CGFloat y0 = std::max(minY(), r.minY());
    CGFloat x1 = std::min(maxX(), r.maxX());
    CGFloat y1 = std::min(maxY(), r.maxY());
    // No overlap, or only a shared edge, gives the zero rectangle at the origin rather than an
    // empty one at the edge.
    if (x1 <= x0 || y1 <= y0)
        return {};
    return { x0, y0, x1 - x0, y1 - y0 };
}

CGRect CGRect::unionWith(const CGRect& r) const
{
    // A side with zero width or height is ignored: {5, 5, 0, 10} with {0, 0, 2, 2} gives {0, 0, 2,
    // 2}.
    if (isEmpty())
        return r.standardized();
    if (r.isEmpty())
        return standardized();
    CGFloat x0 = std::min(minX(), r.minX());
    CGFloat y0 = std::min(minY(), r.minY());
    return { x0, y0, std::max(maxX(), r.maxX()) - x0, std::max(maxY(), r.maxY()) - y0 };
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const
{
    CGRect s = standardized();
    CGFloat w = s.size.width - 2 * dx;
    CGFloat h = s.size.height - 2 * dy;
    // Insets wider than half a side give the zero rectangle; negative insets grow it.
    if (w < 0 || h < 0)
        return {};
    return { s.origin.x + dx, s.origin.y + dy, w, h };
}

CGRect CGRect::integral() const
{
    CGRect s = standardized();
    CGFloat x0 = std::floor(s.minX()), y0 = std::floor(s.minY());
    // Example: {0.5, 1.2, 2, 1} spans 0.5..2.5 by 1.2..2.2 and rounds out to {0, 1, 3, 2}.
    return { x0, y0, std::ceil(s.maxX()) - x0, std::ceil(s.maxY()) - y0 };
}

std::string CGRect::description() const
{
    char buffer[128];
    // %g keeps six significant digits, so large or finely fractional values are rounded in the
    // text.
    std::snprintf(buffer, sizeof buffer, "{{%g, %g}, {%g, %g}}", origin.x, origin.y, size.width, size.height);
    return buffer;
}

CGAffineTransform CGAffineTransform::makeRotation(CGFloat angle)
{
    CGFloat s = std::sin(angle), c = std::cos(angle);
    // With y down, a positive angle turns clockwise on screen: (1, 0) maps to (cos, sin).
    return { c, s, -s, c, 0, 0 };
}

CGAffineTransform CGAffineTransform::concat(const CGAffineTransform& t) const
{
    // Row vectors: a point goes through this matrix first and then t, so the result maps p to
    // t.apply(apply(p)).
    return {
        a * t.a + b * t.c,
        a * t.b + b * t.d,
        c * t.a + d * t.c,
        c * t.b + d * t.d,
        tx * t.a + ty * t.c + t.tx,
        tx * t.b + ty * t.d + t.ty,
    };
}

CGAffineTransform CGAffineTransform::inverted() const
{
    CGFloat det = a * d - b * c;
    // A near-zero determinant returns the matrix unchanged, so callers always get finite entries
    // back.
    if (std::fabs(det) < 1e-12)
        return *this;
    CGFloat ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The new translation is the old one run backwards through the inverted linear part.
    return { ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id) };
}

CGRect CGAffineTransform::apply(const CGRect& r) const
{
    return boundingBoxOfMappedCorners(r, [this](CGPoint p) { return apply(p); });
}

CGRect lerp(const CGRect& from, const CGRect& to, CGFloat t)
{
    return { lerp(from.origin.x, to.origin.x, t), lerp(from.origin.y, to.origin.y, t),
        lerp(from.size.width, to.size.width, t), lerp(from.size.height, to.size.height, t) };
}

CGAffineTransform lerp(const CGAffineTransform& from, const CGAffineTransform& to, CGFloat t)
{
    // Component-wise, which is what the platform does for a plain matrix animation.
    return { lerp(from.a, to.a, t), lerp(from.b, to.b, t), lerp(from.c, to.c, t),
        lerp(from.d, to.d, t), lerp(from.tx, to.tx, t), lerp(from.ty, to.ty, t) };
}

} // namespace sf

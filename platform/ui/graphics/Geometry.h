/*
 * Defines the value types for points, sizes, vectors, rectangles, affine transforms and edge
 * insets, in double-precision points, with free functions spelled as the platform's API and
 * interpolation helpers. CGRect reads its edges through fmin/fmax, so most helpers treat a
 * negative size as the standardised rectangle. CGAffineTransform maps row vectors; its translate,
 * scale and rotate put the new step before the existing matrix. boundingBoxOfMappedCorners turns a
 * rectangle mapped by any point function into an upright one.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace sf {

using CGFloat = double;

struct CGPoint {
    CGFloat x { 0 };
    CGFloat y { 0 };
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width { 0 };
    CGFloat height { 0 };
    bool operator==(const CGSize&) const = default;
};

struct CGVector {
    CGFloat dx { 0 };
    CGFloat dy { 0 };
    bool operator==(const CGVector&) const = default;
};

// A rectangle in points. Helpers treat a negative size as its standardised form.
struct CGRect {
    CGPoint origin;
    CGSize size;

    CGRect() = default;
    CGRect(CGPoint o, CGSize s)
        : origin(o)
        , size(s)
    {
    }
    CGRect(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
        : origin { x, y }
        , size { w, h }
    {
    }

    // With x 5 and width -10, minX is -5 and maxX is 5.
    CGFloat minX() const { return std::fmin(origin.x, origin.x + size.width); }
    CGFloat maxX() const { return std::fmax(origin.x, origin.x + size.width); }
    CGFloat minY() const { return std::fmin(origin.y, origin.y + size.height); }
    CGFloat maxY() const { return std::fmax(origin.y, origin.y + size.height); }
    // origin plus half the size is the centre for negative sizes too: x 5, width -10 gives 0.
    CGFloat midX() const { return origin.x + size.width / 2; }
    CGFloat midY() const { return origin.y + size.height / 2; }
    CGFloat width() const { return std::fabs(size.width); }
    CGFloat height() const { return std::fabs(size.height); }
    CGPoint center() const { return { midX(), midY() }; }

    // Only a zero side is empty; a rectangle with a negative size is not.
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    CGRect standardized() const { return { minX(), minY(), width(), height() }; }
    // Half-open: the right and bottom edges are outside.
    bool contains(CGPoint p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool contains(const CGRect& r) const;
    bool intersects(const CGRect& r) const;
    CGRect intersection(const CGRect& r) const;
    CGRect unionWith(const CGRect& r) const;
    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    // The size is kept as given, negative or not.
    CGRect offsetBy(CGFloat dx, CGFloat dy) const { return { origin.x + dx, origin.y + dy, size.width, size.height }; }
    CGRect integral() const;

    bool operator==(const CGRect&) const = default;
    std::string description() const;
};

// The smallest upright rectangle holding the rectangle's four corners after mapping them.
template <typename Map>
CGRect boundingBoxOfMappedCorners(const CGRect& rect, Map map)
{
    // Corners come from min and max, so a negative size maps as its standardised form.
    const CGPoint corners[4] = { map(CGPoint { rect.minX(), rect.minY() }), map(CGPoint { rect.maxX(), rect.minY() }),
        map(CGPoint { rect.minX(), rect.maxY() }), map(CGPoint { rect.maxX(), rect.maxY() }) };
    CGFloat x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const CGPoint& q : corners) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Example: a 90° rotation maps (x, y) to (-y, x), so {0, 0, 2, 1} gives corners from x -1..0
    // and y 0..2, the box {-1, 0, 1, 2}.
    return { x0, y0, x1 - x0, y1 - y0 };
}

inline const CGRect CGRectZero {};
inline const CGPoint CGPointZero {};
inline const CGSize CGSizeZero {};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h)
{
    return { x, y, w, h };
}
inline CGPoint CGPointMake(CGFloat x, CGFloat y)
{
    return { x, y };
}
inline CGSize CGSizeMake(CGFloat w, CGFloat h)
{
    return { w, h };
}
inline CGFloat CGRectGetMinX(const CGRect& r)
{
    return r.minX();
}
inline CGFloat CGRectGetMaxX(const CGRect& r)
{
    return r.maxX();
}
inline CGFloat CGRectGetMidX(const CGRect& r)
{
    return r.midX();
}
inline CGFloat CGRectGetMinY(const CGRect& r)
{
    return r.minY();
}
inline CGFloat CGRectGetMaxY(const CGRect& r)
{
    return r.maxY();
}
inline CGFloat CGRectGetMidY(const CGRect& r)
{
    return r.midY();
}
inline CGFloat CGRectGetWidth(const CGRect& r)
{
    return r.width();
}
inline CGFloat CGRectGetHeight(const CGRect& r)
{
    return r.height();
}
inline bool CGRectContainsPoint(const CGRect& r, CGPoint p)
{
    return r.contains(p);
}
inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b)
{
    return a.intersects(b);
}
inline CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy)
{
    return r.insetBy(dx, dy);
}
inline CGRect CGRectOffset(const CGRect& r, CGFloat dx, CGFloat dy)
{
    return r.offsetBy(dx, dy);
}

// The 2-D affine matrix [a b 0; c d 0; tx ty 1] acting on row vectors, as the platform defines it.
struct CGAffineTransform {
    // The defaults make {} the identity; isIdentity compares exactly, so a matrix off by rounding
    // is not the identity.
    CGFloat a { 1 }, b { 0 }, c { 0 }, d { 1 }, tx { 0 }, ty { 0 };

    static CGAffineTransform identity() { return {}; }
    static CGAffineTransform makeTranslation(CGFloat x, CGFloat y) { return { 1, 0, 0, 1, x, y }; }
    static CGAffineTransform makeScale(CGFloat sx, CGFloat sy) { return { sx, 0, 0, sy, 0, 0 }; }
    static CGAffineTransform makeRotation(CGFloat angle);

    bool isIdentity() const { return *this == CGAffineTransform {}; }
    // This transform followed by t.
    CGAffineTransform concat(const CGAffineTransform& t) const;
    // The translation runs first, in this transform's own coordinates: makeScale(2,
    // 2).translate(1, 0) maps (0, 0) to (2, 0).
    CGAffineTransform translate(CGFloat x, CGFloat y) const { return makeTranslation(x, y).concat(*this); }
    CGAffineTransform scale(CGFloat sx, CGFloat sy) const { return makeScale(sx, sy).concat(*this); }
    CGAffineTransform rotate(CGFloat angle) const { return makeRotation(angle).concat(*this); }
    // The inverse, or the transform unchanged when it is singular.
    CGAffineTransform inverted() const;
    // The row vector (x, y, 1) times the matrix.
    CGPoint apply(CGPoint p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // The bounding box of the transformed rectangle.
    CGRect apply(const CGRect& r) const;

    bool operator==(const CGAffineTransform&) const = default;
};

inline const CGAffineTransform CGAffineTransformIdentity {};
inline CGAffineTransform CGAffineTransformMakeTranslation(CGFloat x, CGFloat y)
{
    return CGAffineTransform::makeTranslation(x, y);
}
inline CGAffineTransform CGAffineTransformMakeScale(CGFloat sx, CGFloat sy)
{
    return CGAffineTransform::makeScale(sx, sy);
}
inline CGAffineTransform CGAffineTransformMakeRotation(CGFloat angle)
{
    return CGAffineTransform::makeRotation(angle);
}

struct UIEdgeInsets {
    CGFloat top { 0 }, left { 0 }, bottom { 0 }, right { 0 };
    bool operator==(const UIEdgeInsets&) const = default;
    CGRect inset(const CGRect& r) const
    {
        // No standardising: insets wider than the rectangle leave a negative size, e.g. width 10
        // with left and right 6 gives width -2.
        return { r.origin.x + left, r.origin.y + top, r.size.width - left - right, r.size.height - top - bottom };
    }
};

inline const UIEdgeInsets UIEdgeInsetsZero {};
inline UIEdgeInsets UIEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right)
{
    return { top, left, bottom, right };
}
inline CGRect UIEdgeInsetsInsetRect(const CGRect& r, const UIEdgeInsets& i)
{
    return i.inset(r);
}

// Linear interpolation helpers shared by animations.
inline CGFloat lerp(CGFloat from, CGFloat to, CGFloat t)
{
    // t is not clamped: t 0 gives from, t 1 gives to, and values outside 0..1 extrapolate.
    return from + (to - from) * t;
}
CGRect lerp(const CGRect& from, const CGRect& to, CGFloat t);
CGAffineTransform lerp(const CGAffineTransform& from, const CGAffineTransform& to, CGFloat t);

} // namespace sf

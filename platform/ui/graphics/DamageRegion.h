#pragma once

#include <optional>
#include <vector>

#include "ui/graphics/Geometry.h"

namespace sf {

// A rectangle of whole device pixels.
struct PixelRect {
    int x { 0 };
    int y { 0 };
    int width { 0 };
    int height { 0 };

    bool isEmpty() const { return width <= 0 || height <= 0; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(width) * height; }
    PixelRect unionWith(const PixelRect& r) const;
    // Whether every pixel of `r` lies in this rectangle.
    bool contains(const PixelRect& r) const
    {
        return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
    }
    bool operator==(const PixelRect&) const = default;
};

// Pixels that stay good when shifted: after the move the pixel at p holds what was at p + (dx, dy).
struct PixelMove {
    PixelRect area;
    int dx { 0 };
    int dy { 0 };
};

// The part of a surface that must be drawn again: a few pixel rectangles, each rounded out from
// the point rectangles added, clipped to the surface and merged while merging stays cheap.
class DamageRegion {
public:
    static constexpr std::size_t maximumRects = 8;

    DamageRegion() = default;
    DamageRegion(int width, int height, double scale);

    // A rectangle in points; empty and non-finite ones add nothing.
    void add(const CGRect& points);
    void addAll();
    void clear()
    {
        m_rects.clear();
        m_move.reset();
    }

    // A scrolled area (points) whose pixels are moved instead of drawn: content that was at
    // p + delta shows at p. Only one a frame, and only on whole pixels; false otherwise.
    bool setMove(const CGRect& area, CGVector delta);
    const std::optional<PixelMove>& move() const { return m_move; }
    // The area in points, for finding what else was drawn over it.
    CGRect moveArea() const;
    CGVector moveDelta() const;
    // A rectangle (points) as it was before the move: where the move carried the part of it inside
    // the moved area. Nothing without a move.
    void addCarried(const CGRect& points);
    // Once every change is in: the strip the move uncovered.
    void completeMove();

    bool isEmpty() const { return m_rects.empty(); }
    const std::vector<PixelRect>& rects() const { return m_rects; }
    long long area() const;
    // The rectangles in points, for tests against view extents.
    bool intersects(const CGRect& points) const;
    double scale() const { return m_scale; }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    void insert(PixelRect rect);

    int m_width { 0 };
    int m_height { 0 };
    double m_scale { 1 };
    std::vector<PixelRect> m_rects;
    std::optional<PixelMove> m_move;
};

} // namespace sf

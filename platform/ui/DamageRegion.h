#pragma once

#include <vector>

#include "ui/Geometry.h"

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
    bool operator==(const PixelRect&) const = default;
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
    void clear() { m_rects.clear(); }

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
};

} // namespace sf

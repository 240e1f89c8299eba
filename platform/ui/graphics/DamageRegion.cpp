/*
 * Keeps the device pixels a frame must redraw as a few pixel rectangles. add scales a point
 * rectangle, rounds it out and clips it to the surface, then insert merges it with rectangles it
 * overlaps or joins cheaply and caps the list at maximumRects by joining the pair that grows
 * least. A frame may also hold one whole-pixel move of an area: addCarried maps damage through it,
 * and completeMove, once every change is in, adds the strips the move uncovered.
 */
#include "ui/graphics/DamageRegion.h"

#include <algorithm>
#include <cmath>

namespace sf {

namespace {

bool overlaps(const PixelRect& a, const PixelRect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not overlap; such
    // neighbours join only through the cost test in insert.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

PixelRect PixelRect::unionWith(const PixelRect& r) const
{
    // An empty side returns the other unchanged, so an empty rectangle never stretches the union
    // toward its origin.
    if (isEmpty())
        return r;
    if (r.isEmpty())
        return *this;
    int x0 = std::min(x, r.x);
    int y0 = std::min(y, r.y);
    return { x0, y0, std::max(x + width, r.x + r.width) - x0, std::max(y + height, r.y + r.height) - y0 };
}

DamageRegion::DamageRegion(int width, int height, double scale)
    : m_width(width)
    , m_height(height)
    , m_scale(scale > 0 ? scale : 1)
{
}

void DamageRegion::addAll()
{
    m_rects.clear();
    // Any pending move is dropped as well, since every pixel is now drawn again anyway.
    m_move.reset();
    if (m_width > 0 && m_height > 0)
        m_rects.push_back({ 0, 0, m_width, m_height });
}

void DamageRegion::add(const CGRect& points)
{
    if (points.isEmpty())
        return;
    double x0 = points.minX() * m_scale, y0 = points.minY() * m_scale;
    double x1 = points.maxX() * m_scale, y1 = points.maxY() * m_scale;
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // Rounded out, so that the edge pixels an antialiased shape touches are drawn again too.
    x0 = std::clamp(std::floor(x0), 0.0, double(m_width));
    y0 = std::clamp(std::floor(y0), 0.0, double(m_height));
    x1 = std::clamp(std::ceil(x1), 0.0, double(m_width));
    y1 = std::clamp(std::ceil(y1), 0.0, double(m_height));
    // Example at scale 2: points {0.3, 1, 10, 5} give 0.6..20.6 by 2..12, rounded out to pixels
    // {0, 2, 21, 10}. A rectangle wholly off the surface clamps to zero width or height and is
    // dropped.
    PixelRect rect { int(x0), int(y0), int(x1 - x0), int(y1 - y0) };
    if (!rect.isEmpty())
        insert(rect);
}

bool DamageRegion::setMove(const CGRect& area, CGVector delta)
{
    // A second move in the same frame is refused, leaving the first as it was.
    if (m_move)
        return false;
    // Takes a length only when it lands within 1e-6 of a whole pixel: at scale 2, 10.5 points
    // gives 21 pixels, 10.25 points is refused.
    auto whole = [this](double points, int& pixels) {
        double v = points * m_scale;
        if (!std::isfinite(v) || std::abs(v - std::round(v)) > 1e-6)
            return false;
        pixels = static_cast<int>(std::lround(v));
        return true;
    };
    PixelMove move;
    PixelRect& r = move.area;
    if (!whole(area.minX(), r.x) || !whole(area.minY(), r.y) || !whole(area.width(), r.width)
        || !whole(area.height(), r.height) || !whole(delta.dx, move.dx) || !whole(delta.dy, move.dy))
        return false;
    // The area must be non-empty and lie wholly on the surface.
    if (r.x < 0 || r.y < 0 || r.x + r.width > m_width || r.y + r.height > m_height || r.isEmpty())
        return false;
    // A step as long as the area leaves nothing to keep.
    if (std::abs(move.dx) >= r.width || std::abs(move.dy) >= r.height)
        return false;
    m_move = move;
    return true;
}

CGRect DamageRegion::moveArea() const
{
    if (!m_move)
        return {};
    const PixelRect& r = m_move->area;
    return { r.x / m_scale, r.y / m_scale, r.width / m_scale, r.height / m_scale };
}

CGVector DamageRegion::moveDelta() const
{
    return m_move ? CGVector { m_move->dx / m_scale, m_move->dy / m_scale } : CGVector {};
}

void DamageRegion::addCarried(const CGRect& points)
{
    if (!m_move)
        return;
    const CGRect area = moveArea();
    const CGVector d = moveDelta();
    // Content at p before the move shows at p - delta, hence the negated offset; the second
    // intersection drops what left the area. Example: area {0, 0, 100, 100}, delta dy 10,
    // rectangle {0, 5, 20, 10} becomes {0, 0, 20, 5}.
    add(points.intersection(area).offsetBy(-d.dx, -d.dy).intersection(area));
}

void DamageRegion::completeMove()
{
    if (!m_move)
        return;
    // The move itself stays set; only the uncovered strips are added. Example: area at y 0, height
    // 100, dy 10: rows 90 to 99 had no source and are inserted.
    const PixelRect area = m_move->area;
    const int dx = m_move->dx, dy = m_move->dy;
    // What scrolled in from outside the area.
    if (dy > 0)
        insert({ area.x, area.y + area.height - dy, area.width, dy });
    else if (dy < 0)
        insert({ area.x, area.y, area.width, -dy });
    if (dx > 0)
        insert({ area.x + area.width - dx, area.y, dx, area.height });
    else if (dx < 0)
        insert({ area.x, area.y, -dx, area.height });
}

void DamageRegion::insert(PixelRect rect)
{
    // Swallow every rectangle that overlaps or would cost little to join, then look again.
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            PixelRect joined = rect.unionWith(*it);
            // Joins when the union costs at most a quarter more than both: two 10×10 squares at x
            // 0 and x 12 give a 22×10 union of 220, within 250, so they merge.
            if (overlaps(rect, *it) || joined.area() <= (rect.area() + it->area()) * 5 / 4) {
                rect = joined;
                // erase invalidates the iterator, so the loop must break at once.
                m_rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_rects.push_back(rect);
    while (m_rects.size() > maximumRects) {
        // Join the pair that grows least.
        std::size_t bestA = 0, bestB = 1;
        long long bestGrowth = -1;
        for (std::size_t a = 0; a < m_rects.size(); ++a) {
            for (std::size_t b = a + 1; b < m_rects.size(); ++b) {
                long long growth = m_rects[a].unionWith(m_rects[b]).area() - m_rects[a].area() - m_rects[b].area();
                // On a tie the first pair found is kept.
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        PixelRect joined = m_rects[bestA].unionWith(m_rects[bestB]);
        // bestB is always greater than bestA, so erasing it first leaves the index bestA pointing
        // at the same rectangle.
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bestB));
        m_rects[bestA] = joined;
    }
}

long long DamageRegion::area() const
{
    long long total = 0;
    for (const PixelRect& r : m_rects)
        total += r.area();
    return total;
}

bool DamageRegion::intersects(const CGRect& points) const
{
    if (points.isEmpty())
        return false;
    // Unlike add, no rounding or clipping: the rectangle in fractional pixels is compared
    // strictly, so one that only touches a damaged rectangle's edge does not count.
    double x0 = points.minX() * m_scale, y0 = points.minY() * m_scale;
    double x1 = points.maxX() * m_scale, y1 = points.maxY() * m_scale;
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const PixelRect& r) {
        return x0 < r.x + r.width && r.x < x1 && y0 < r.y + r.height && r.y < y1;
    });
}

} // namespace sf

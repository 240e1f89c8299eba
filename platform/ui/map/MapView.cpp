/*
 * Shows a draggable, zoomable web map made of square tiles. The centre is kept as a Web Mercator
 * world point, where 0 to 1 spans the world on each axis, together with an integer zoom. The
 * world's width in points is the tile size times 2^zoom, and every screen, world and coordinate
 * conversion goes through that. Panning, wheel and pinch input move the centre or zoom;
 * regionChanged then redraws, requests the visible tiles from the cache and informs the delegate.
 * Drawing walks the same visible-tile grid, using cached images or a placeholder grid, and each
 * tile arrival redraws the view.
 */
#include "ui/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/controllers/UIWindow.h"
#include "ui/gestures/UIPanGestureRecognizer.h"
#include "ui/gestures/UIPinchGestureRecognizer.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"

namespace sf {

namespace {

// Web Mercator stops short of the poles.
constexpr double kMaxLatitude = 85.05112878;
// A pinch this far apart or together zooms one level.
constexpr CGFloat kPinchStep = 1.5;
const UIColor kOutsideColour = UIColor::colorWithRed(0.87, 0.86, 0.84);
const UIColor kGridFill = UIColor::colorWithRed(0.95, 0.94, 0.91);
const UIColor kGridLine = UIColor::colorWithRed(0.82, 0.81, 0.78);

} // namespace

MapView::MapView(const CGRect& frame)
    : UIView(frame)
    , m_tiles(std::make_shared<MapTileCache>())
{
    // Tiles at the edges overhang the bounds, so clipping keeps them inside the view.
    setClipsToBounds(true);
    setBackgroundColor(kOutsideColour);
    // The recognizers and the cache belong to this view, so their raw back pointers cannot
    // outlive it (and no weak pointer to a view exists while it is being made).
    auto pan = std::make_shared<UIPanGestureRecognizer>();
    pan->addAction([this](UIGestureRecognizer& recognizer) { panned(static_cast<UIPanGestureRecognizer*>(&recognizer)); });
    addGestureRecognizer(pan);
    auto pinch = std::make_shared<UIPinchGestureRecognizer>();
    pinch->addAction([this](UIGestureRecognizer& recognizer) { pinched(static_cast<UIPinchGestureRecognizer*>(&recognizer)); });
    addGestureRecognizer(pinch);
    m_tiles->tileArrived = [this](const MapTileKey&) { setNeedsDisplay(); };
}

void MapView::setTileAddress(const std::string& pattern)
{
    if (pattern == m_tiles->pattern)
        return;
    // Clearing first drops the old tiles and bumps the cache generation, so replies from the
    // previous address are ignored.
    m_tiles->clear();
    m_tiles->pattern = pattern;
    setNeedsDisplay();
    loadVisibleTiles();
}

MapView::WorldPoint MapView::worldPoint(const LocationCoordinate& coordinate)
{
    // The latitude is clamped so the tangent stays finite; latitude 0, longitude 0 maps to (0.5,
    // 0.5), and the clamp limit maps to a y of about 0.
    double latitude = std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude) * std::numbers::pi / 180;
    double x = (coordinate.longitude + 180) / 360;
    double y = (1 - std::asinh(std::tan(latitude)) / std::numbers::pi) / 2;
    return { x, y };
}

LocationCoordinate MapView::coordinate(const WorldPoint& point)
{
    double longitude = point.x * 360 - 180;
    // This wraps the longitude into [-180, 180): x = 1.25 gives 270, then 270 - 360 = -90.
    longitude -= 360 * std::floor((longitude + 180) / 360);
    double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * point.y))) * 180 / std::numbers::pi;
    return { latitude, longitude };
}

double MapView::worldSize() const
{
    // ldexp(1.0, zoom) is 2^zoom, so at zoom 3 the world is 8 tiles wide.
    return kTileSize * std::ldexp(1.0, m_zoom);
}

MapView::WorldPoint MapView::worldPointAt(CGPoint point) const
{
    CGRect b = bounds();
    double size = worldSize();
    return { m_center.x + (point.x - b.midX()) / size, m_center.y + (point.y - b.midY()) / size };
}

LocationCoordinate MapView::centerCoordinate() const
{
    return coordinate(m_center);
}

void MapView::setCenterCoordinate(const LocationCoordinate& center)
{
    m_center = worldPoint(center);
    regionChanged();
}

void MapView::setZoomLevel(int zoom)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    regionChanged();
}

LocationCoordinate MapView::coordinateForPoint(CGPoint point) const
{
    return coordinate(worldPointAt(point));
}

CGPoint MapView::pointForCoordinate(const LocationCoordinate& target) const
{
    WorldPoint world = worldPoint(target);
    CGRect b = bounds();
    double size = worldSize();
    return { static_cast<CGFloat>(b.midX() + (world.x - m_center.x) * size),
        static_cast<CGFloat>(b.midY() + (world.y - m_center.y) * size) };
}

void MapView::panBy(CGFloat dx, CGFloat dy)
{
    double size = worldSize();
    m_center.x += dx / size;
    // x wraps into [0, 1) so the map repeats east and west, while y is clamped so the centre never
    // passes the top or bottom edge.
    m_center.x -= std::floor(m_center.x);
    m_center.y = std::clamp(m_center.y + dy / size, 0.0, 1.0);
    regionChanged();
}

void MapView::zoomBy(int levels, CGPoint about)
{
    int zoom = std::clamp(m_zoom + levels, kMinZoom, kMaxZoom);
    if (zoom == m_zoom)
        return;
    // The map point under `about` stays there.
    WorldPoint fixed = worldPointAt(about);
    // With scale = 2^(old - new), zooming in one level halves the centre's distance from the fixed
    // point: with fixed x 0.5 and centre 0.6, the centre becomes 0.55.
    double scale = std::ldexp(1.0, m_zoom - zoom);
    m_center = { fixed.x + (m_center.x - fixed.x) * scale, fixed.y + (m_center.y - fixed.y) * scale };
    m_center.x -= std::floor(m_center.x);
    m_center.y = std::clamp(m_center.y, 0.0, 1.0);
    // The zoom is stored only now because worldPointAt above has to use the old zoom.
    m_zoom = zoom;
    regionChanged();
}

void MapView::regionChanged()
{
    setNeedsDisplay();
    loadVisibleTiles();
    if (auto delegate = m_delegate.lock())
        delegate->mapViewRegionDidChange(*this);
}

bool MapView::wheelScrolled(const UIWheelEvent& event)
{
    if (event.control) {
        // Each wheel event zooms one level whatever its size, and scrolling up zooms in; the
        // location arrives in window coordinates.
        if (event.deltaY != 0)
            zoomBy(event.deltaY < 0 ? 1 : -1, convertPointFromView(event.location, window()));
        return true;
    }
    if (event.deltaX != 0 || event.deltaY != 0)
        panBy(event.deltaX, event.deltaY);
    return true;
}

void MapView::panned(UIPanGestureRecognizer* recognizer)
{
    CGPoint translation = recognizer->translationInView(this);
    // The translation is counted from the start of the gesture, so it is reset on Began and only
    // the change since the last callback is applied.
    if (recognizer->state() == UIGestureRecognizerState::Began)
        m_lastPan = {};
    // The map follows the finger: content moves with it, so the centre moves against it.
    panBy(m_lastPan.x - translation.x, m_lastPan.y - translation.y);
    m_lastPan = translation;
}

void MapView::pinched(UIPinchGestureRecognizer* recognizer)
{
    if (recognizer->scale() >= kPinchStep || recognizer->scale() <= 1 / kPinchStep) {
        zoomBy(recognizer->scale() > 1 ? 1 : -1, recognizer->locationInView(this));
        // Resetting to 1 means the next level needs another factor of 1.5 from here, so one long
        // pinch can zoom several levels.
        recognizer->setScale(1);
    }
}

template <typename Visit>
void MapView::forEachVisibleTile(Visit visit) const
{
    CGRect b = bounds();
    double size = worldSize();
    // left and top are the world-point positions of the view's top-left corner at this zoom.
    double left = m_center.x * size - b.size.width / 2;
    double top = m_center.y * size - b.size.height / 2;
    long long count = 1LL << m_zoom;
    long long firstColumn = static_cast<long long>(std::floor(left / kTileSize));
    long long lastColumn = static_cast<long long>(std::floor((left + b.size.width) / kTileSize));
    long long firstRow = std::max(0LL, static_cast<long long>(std::floor(top / kTileSize)));
    // Columns are not limited because they wrap, but rows are kept within 0 to count - 1 because
    // nothing lies beyond the poles.
    long long lastRow = std::min(count - 1, static_cast<long long>(std::floor((top + b.size.height) / kTileSize)));
    for (long long row = firstRow; row <= lastRow; ++row) {
        for (long long column = firstColumn; column <= lastColumn; ++column) {
            CGRect rect { static_cast<CGFloat>(b.origin.x + static_cast<double>(column) * kTileSize - left),
                static_cast<CGFloat>(b.origin.y + static_cast<double>(row) * kTileSize - top), kTileSize, kTileSize };
            // Columns repeat east and west of the world.
            long long x = ((column % count) + count) % count;
            visit(MapTileKey { m_zoom, x, row }, rect);
        }
    }
}

void MapView::loadVisibleTiles()
{
    // No tiles are requested without a window or with empty bounds.
    if (!window() || bounds().size.width <= 0 || bounds().size.height <= 0)
        return;
    forEachVisibleTile([this](const MapTileKey& key, const CGRect&) { m_tiles->request(key); });
}

void MapView::layoutSubviews()
{
    loadVisibleTiles();
}

void MapView::didMoveToWindow()
{
    loadVisibleTiles();
}

void MapView::drawGrid(CGContext& context, const CGRect& tile) const
{
    context.setFillColor(kGridFill);
    context.fillRect(tile);
    context.setStrokeColor(kGridLine);
    context.setLineWidth(1);
    constexpr int kLines = 8;
    context.beginPath();
    for (int i = 0; i < kLines; ++i) {
        // The half-point offset centres each one-point line on a half point; 8 lines run in each
        // direction.
        CGFloat offset = tile.size.width * static_cast<CGFloat>(i) / kLines + 0.5f;
        context.moveTo({ tile.origin.x + offset, tile.origin.y });
        context.addLineTo({ tile.origin.x + offset, tile.maxY() });
        context.moveTo({ tile.origin.x, tile.origin.y + offset });
        context.addLineTo({ tile.maxX(), tile.origin.y + offset });
    }
    context.strokePath();
}

void MapView::drawRect(CGContext& context, const CGRect& rect)
{
    forEachVisibleTile([&](const MapTileKey& key, const CGRect& tile) {
        // Tiles outside the dirty rect are skipped; image() also marks drawn tiles as recently
        // used, and tiles that are loading or missing are drawn as a grid.
        if (!tile.intersects(rect))
            return;
        if (auto image = m_tiles->image(key))
            image->drawInRect(context, tile);
        else
            drawGrid(context, tile);
    });
}

} // namespace sf

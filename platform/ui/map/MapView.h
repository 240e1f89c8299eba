#pragma once

#include <memory>
#include <string>

#include "foundation/LocationManager.h"
#include "ui/map/MapTileCache.h"
#include "ui/view/UIView.h"

namespace sf {

class MapView;
class UIPanGestureRecognizer;
class UIPinchGestureRecognizer;

// What a map view tells its delegate; every call is optional.
class MapViewDelegate {
public:
    virtual ~MapViewDelegate() = default;
    virtual void mapViewRegionDidChange(MapView&) { }
};

// A region of a tiled web map (256-point z/x/y tiles in the web Mercator projection). Tiles
// come through the HTTP client from tileAddress and are kept in memory; where one is not (yet)
// there, a plain grid shows. A finger drags the map, the wheel pans it, a pinch or Ctrl with
// the wheel zooms by whole levels.
class MapView : public UIView {
public:
    static constexpr int kMinZoom = 0;
    static constexpr int kMaxZoom = 18;
    static constexpr CGFloat kTileSize = 256;

    explicit MapView(const CGRect& frame);

    // Held weakly, as the screen that sets it owns the map.
    void setDelegate(const std::shared_ptr<MapViewDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<MapViewDelegate> delegate() const { return m_delegate.lock(); }

    // A pattern with "{z}", "{x}" and "{y}"; changing it drops the cached tiles.
    const std::string& tileAddress() const { return m_tiles->pattern; }
    void setTileAddress(const std::string& pattern);

    LocationCoordinate centerCoordinate() const;
    void setCenterCoordinate(const LocationCoordinate& center);
    int zoomLevel() const { return m_zoom; }
    void setZoomLevel(int zoom);
    // The map point shown at a point of the view, and back.
    LocationCoordinate coordinateForPoint(CGPoint point) const;
    CGPoint pointForCoordinate(const LocationCoordinate& coordinate) const;

    MapTileCache& tiles() { return *m_tiles; }

    bool wheelScrolled(const UIWheelEvent& event) override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;
    std::string className() const override { return "MapView"; }

private:
    struct WorldPoint {
        double x { 0 }; // 0 at 180° west, 1 at 180° east
        double y { 0 }; // 0 at the projection's north edge, 1 at its south edge
    };
    static WorldPoint worldPoint(const LocationCoordinate& coordinate);
    static LocationCoordinate coordinate(const WorldPoint& point);
    double worldSize() const;
    WorldPoint worldPointAt(CGPoint point) const;

    void panned(UIPanGestureRecognizer* recognizer);
    void pinched(UIPinchGestureRecognizer* recognizer);
    void panBy(CGFloat dx, CGFloat dy);
    void zoomBy(int levels, CGPoint about);
    void regionChanged();
    void loadVisibleTiles();
    void drawGrid(CGContext& context, const CGRect& tile) const;
    template <typename Visit>
    void forEachVisibleTile(Visit visit) const;

    std::weak_ptr<MapViewDelegate> m_delegate;
    std::shared_ptr<MapTileCache> m_tiles;
    WorldPoint m_center { 0.5, 0.5 };
    int m_zoom { 3 };
    CGPoint m_lastPan;
};

} // namespace sf

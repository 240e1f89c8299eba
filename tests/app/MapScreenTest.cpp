// The map screen and its map view: tiles from a local tile server, the grid where one is
// missing, the in-memory cache, dragging, the wheel, Ctrl+wheel and pinching.
#include <cmath>
#include <thread>

#include "CommonProject/Src/Helper/Settings.h"
#include "app/MainViewController.h"
#include "images/FormatBombs.h"
#include "images/HeldDecoding.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/UIImage.h"
#include "widgets/WebTestServer.h"
#include "widgets/WidgetsFixture.h"

namespace widgets_test {
namespace {

// A 256 by 256 PNG of one colour at scale 1, the size of one tile, served as a tile body.
std::string solidTile(const sf::UIColor& colour)
{
    auto image = sf::UIImage::imageWithSize({ 256, 256 }, 1, [&](sf::CGContext& context) {
        context.setFillColor(colour);
        context.fillRect({ 0, 0, 256, 256 });
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

const sf::UIColor kRed { 1, 0, 0 }, kGreen { 0, 1, 0 }, kBlue { 0, 0, 1 };

// Colours count as matching when each channel is within 0.02, which absorbs rounding when tiles
// are drawn.
bool near(const sf::UIColor& a, const sf::UIColor& b)
{
    return std::abs(a.red() - b.red()) < 0.02 && std::abs(a.green() - b.green()) < 0.02 && std::abs(a.blue() - b.blue()) < 0.02;
}

// Counts region-change calls, to show that a drag reports the move.
struct RegionWatcher : sf::MapViewDelegate {
    int changes { 0 };
    void mapViewRegionDidChange(sf::MapView&) override { ++changes; }
};

class MapScreen : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        // Saved here and put back in TearDown, because the fixture points the shared settings at
        // its own server.
        m_savedTiles = Settings::current().tileAddress;
        // Zoom 1 has four tiles; (1, 1) is left out so the map must draw its grid there.
        server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/tiles/1/0/0.png", { "image/png", solidTile(kRed) } },
            { "/tiles/1/1/0.png", { "image/png", solidTile(kGreen) } },
            { "/tiles/1/0/1.png", { "image/png", solidTile(kBlue) } },
        });
        // The placeholders are filled per tile, so tile z=1, x=1, y=0 is requested as
        // /tiles/1/1/0.png.
        Settings::current().tileAddress = server->url("/tiles/{z}/{x}/{y}.png");
    }
    void TearDown() override
    {
        // The screen is popped only while it is still on top, so a test that already popped it is
        // not popped twice.
        if (navigation && screen && navigation->topViewController() == screen.get())
            navigation->popViewControllerAnimated(false);
        screen.reset();
        // Pending tile loads are left to finish before the server they talk to is destroyed.
        settleTiles();
        server.reset();
        Settings::current().tileAddress = m_savedTiles;
        WidgetsTest::TearDown();
    }

    static void settleTiles()
    {
        ScreenContext::settle(5);
    }

    // The map screen pushed and showing the meeting point of the four zoom-1 tiles in its middle.
    sf::MapView& showMap()
    {
        screen = std::make_shared<MainViewController>();
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
        // At zoom 1 the world is two tiles by two, so centring on (0, 0) puts the corner shared by
        // all four tiles in the view's middle. Upper left is then x0 y0, upper right x1 y0, lower
        // left x0 y1 and lower right x1 y1.
        screen->mapView->setZoomLevel(1);
        screen->mapView->setCenterCoordinate({ 0, 0 });
        settleTiles();
        return *screen->mapView;
    }
    sf::CGPoint middle() const
    {
        const auto& map = *screen->mapView;
        // The centre of the map's bounds in window coordinates, which is what the touch and wheel
        // events take.
        return map.convertPointToView(map.bounds().center(), window.get());
    }
    sf::CGPoint offset(sf::CGFloat dx, sf::CGFloat dy) const { return { middle().x + dx, middle().y + dy }; }
    std::size_t askedCount(const std::string& path) const
    {
        auto asked = server->asked();
        // Counts every request for the path, repeats included, so a second fetch of a tile would
        // show as 2.
        return static_cast<std::size_t>(std::count(asked.begin(), asked.end(), path));
    }
    void pinch(sf::CGFloat fromSpread, sf::CGFloat toSpread)
    {
        auto fingers = [&](sf::CGFloat spread) {
            // Two fingers on a horizontal line through the middle, spread symmetrically about it.
            return std::vector<sf::CGPoint> { offset(-spread / 2, 0), offset(spread / 2, 0) };
        };
        ctx.touches(sf::UITouchPhase::Began, fingers(fromSpread));
        for (int step = 1; step <= 4; ++step) {
            advance(0.016);
            // The four moves step the spread evenly, each 0.016 apart in time: from 60 to 110 they
            // are 72.5, 85, 97.5 and 110.
            ctx.touches(sf::UITouchPhase::Moved, fingers(fromSpread + (toSpread - fromSpread) * step / 4));
        }
        ctx.touches(sf::UITouchPhase::Ended, fingers(toSpread));
    }

    std::unique_ptr<WebTestServer> server;
    std::shared_ptr<MainViewController> screen;

private:
    std::string m_savedTiles;
};

TEST_F(MapScreen, IsItsMapViewAndIsTheMapsDelegateOnlyWhileShown)
{
    auto& map = showMap();
    EXPECT_EQ(screen->view().get(), &map);
    // The map holds the screen through its MapViewDelegate base, so the pointers are compared
    // through that cast.
    EXPECT_EQ(map.delegate().get(), static_cast<sf::MapViewDelegate*>(screen.get()));

    navigation->popViewControllerAnimated(false);
    // Popping clears the delegate, and pushing the same screen again sets it back.
    EXPECT_EQ(map.delegate(), nullptr);
    navigation->pushViewController(screen, false);
    EXPECT_EQ(map.delegate().get(), static_cast<sf::MapViewDelegate*>(screen.get()));
}

TEST_F(MapScreen, DrawsEachTileWhereItBelongsAndAGridWhereTheServerHasNone)
{
    showMap();
    ASSERT_TRUE(writeScreenshot("map-screen.png"));

    // An offset of 60 from the middle lands inside each quadrant's tile: red for (0,0), green for
    // (1,0) and blue for (0,1).
    EXPECT_TRUE(near(colorAt(offset(-60, -60)), kRed));
    EXPECT_TRUE(near(colorAt(offset(60, -60)), kGreen));
    EXPECT_TRUE(near(colorAt(offset(-60, 60)), kBlue));
    // The missing tile: the grid's pale fill between its lines, never a tile colour.
    auto missing = colorAt(offset(60 + 16, 60 + 16));
    EXPECT_GT(missing.red(), 0.85);
    EXPECT_GT(missing.green(), 0.85);
    // The missing tile was still requested, exactly once.
    EXPECT_EQ(askedCount("/tiles/1/1/1.png"), 1u);
}

TEST_F(MapScreen, KeepsTilesInMemoryAndFetchesEachOnce)
{
    auto& map = showMap();
    EXPECT_EQ(askedCount("/tiles/1/0/0.png"), 1u);

    // Away to zoom 2 and back: zoom 1's tiles are drawn again from memory.
    map.setZoomLevel(2);
    settleTiles();
    map.setZoomLevel(1);
    settleTiles();
    ASSERT_TRUE(writeScreenshot("map-back.png"));
    EXPECT_TRUE(near(colorAt(offset(-60, -60)), kRed));
    EXPECT_EQ(askedCount("/tiles/1/0/0.png"), 1u);
    EXPECT_EQ(askedCount("/tiles/1/1/1.png"), 1u);
}

TEST_F(MapScreen, FollowsAFingerAndTheWheel)
{
    auto& map = showMap();
    auto watcher = std::make_shared<RegionWatcher>();
    map.setDelegate(watcher);
    const sf::LocationCoordinate start = map.centerCoordinate();

    // Dragged from a point below and right of the middle, 120 to the left in 12 steps.
    ctx.drag(offset(50, 50), { -120, 0 }, 12);
    sf::CGPoint moved = map.pointForCoordinate(start);
    // The map point under the finger went with it, less the distance the pan needs to begin.
    EXPECT_NEAR(moved.x, map.bounds().center().x - 120, sf::UIPanGestureRecognizer::hysteresis + 1);
    // A horizontal drag leaves the vertical position within half a point.
    EXPECT_NEAR(moved.y, map.bounds().center().y, 0.5);
    EXPECT_GT(watcher->changes, 0);

    // A wheel step down shows what lies further down: the map moves up under the pointer.
    sf::CGPoint before = map.pointForCoordinate(start);
    // The reference point is read after the drag, so each wheel check measures only its own step.
    // A vertical delta of 40 moves the map 40 up, and the horizontal delta of 25 below moves it 25
    // left; both events report as handled.
    EXPECT_TRUE(ctx.wheel({ middle(), 0, 40, false, false }));
    EXPECT_NEAR(map.pointForCoordinate(start).y, before.y - 40, 0.01);
    EXPECT_TRUE(ctx.wheel({ middle(), 25, 0, false, false }));
    EXPECT_NEAR(map.pointForCoordinate(start).x, before.x - 25, 0.01);
}

TEST_F(MapScreen, ZoomsAboutThePointerWithCtrlAndTheWheelWithinItsLevels)
{
    auto& map = showMap();
    const sf::CGPoint pointer = offset(-80, 40);
    // The pointer is converted into map coordinates and then into a location, so the test can
    // check that this location stays under the pointer through the zoom.
    const sf::CGPoint inMap = map.convertPointFromView(pointer, window.get());
    const sf::LocationCoordinate under = map.coordinateForPoint(inMap);

    // With the Ctrl flag set, a negative vertical delta zooms in one level, from 1 to 2. The
    // location under the pointer keeps its place to within 0.01.
    EXPECT_TRUE(ctx.wheel({ pointer, 0, -3, true, false }));
    EXPECT_EQ(map.zoomLevel(), 2);
    sf::CGPoint after = map.pointForCoordinate(under);
    EXPECT_NEAR(after.x, inMap.x, 0.01);
    EXPECT_NEAR(after.y, inMap.y, 0.01);

    // Two positive steps zoom out twice, from 2 to 1 to 0. A further step leaves the level at
    // kMinZoom.
    ctx.wheel({ pointer, 0, 3, true, false });
    ctx.wheel({ pointer, 0, 3, true, false });
    EXPECT_EQ(map.zoomLevel(), 0);
    ctx.wheel({ pointer, 0, 3, true, false });
    EXPECT_EQ(map.zoomLevel(), sf::MapView::kMinZoom);
    // A level past the top is clamped to kMaxZoom, and zooming in from there changes nothing.
    map.setZoomLevel(99);
    EXPECT_EQ(map.zoomLevel(), sf::MapView::kMaxZoom);
    ctx.wheel({ pointer, 0, -3, true, false });
    EXPECT_EQ(map.zoomLevel(), sf::MapView::kMaxZoom);
}

TEST_F(MapScreen, ZoomsInWhenTwoFingersSpreadAndOutWhenTheyClose)
{
    auto& map = showMap();
    // Spreading from 60 to 110 goes up one level; closing from 120 to 60 comes back down one.
    pinch(60, 110);
    EXPECT_EQ(map.zoomLevel(), 2);
    pinch(120, 60);
    EXPECT_EQ(map.zoomLevel(), 1);
}

TEST_F(MapScreen, RepliesThatAreNoTileLeaveTheGrid)
{
    // A PNG header that claims a picture far larger than a tile, and bytes that are no image.
    const char kHuge[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0";
    // The length is the array's size less its terminating zero. The header holds zero bytes, at
    // which a C-string constructor would stop.
    const std::string huge(kHuge, sizeof kHuge - 1);
    // Tile (1,1) stays unserved here. Each of the other three replies in a different bad way, the
    // last with a real tile under a 500 status.
    server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
        { "/tiles/1/0/0.png", { "image/png", huge } },
        { "/tiles/1/1/0.png", { "image/png", "<html>not a tile</html>" } },
        { "/tiles/1/0/1.png", { "image/png", solidTile(kBlue), 500 } },
    });
    Settings::current().tileAddress = server->url("/tiles/{z}/{x}/{y}.png");
    auto& map = showMap();
    ASSERT_TRUE(writeScreenshot("map-no-tiles.png"));
    // None of the three replies becomes a tile; each is marked Missing.
    for (const auto& key : { sf::MapTileKey { 1, 0, 0 }, sf::MapTileKey { 1, 1, 0 }, sf::MapTileKey { 1, 0, 1 } })
        EXPECT_EQ(map.tiles().state(key), sf::MapTileCache::State::Missing) << key.x << "/" << key.y;
    // Points 16 past each quadrant's offset fall inside the grid and must show its pale colour
    // rather than a tile's.
    for (auto point : { offset(-60 - 16, -60 - 16), offset(60 + 16, -60 - 16), offset(-60 - 16, 60 + 16) })
        EXPECT_GT(colorAt(point).blue(), 0.85) << "grid, not a tile colour";
}

TEST_F(MapScreen, TileBombsOfEveryFormatAreRefusedBeforeDecoding)
{
    server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
        { "/tiles/1/0/0.png", { "image/bmp", format_bombs::bmp() } },
        { "/tiles/1/1/0.png", { "image/tiff", format_bombs::tiff() } },
        { "/tiles/1/0/1.png", { "image/x-icon", format_bombs::ico() } },
        { "/tiles/1/1/1.png", { "image/bmp", format_bombs::bmp(2048, 256) } },
    });
    Settings::current().tileAddress = server->url("/tiles/{z}/{x}/{y}.png");
    // The refusal count is compared as a difference, since it already includes any earlier
    // refusals.
    const std::size_t refusedBefore = sf::refusedImageCount();
    auto& map = showMap();
    // All four end up Missing, including the BMP that is merely wider than a tile.
    for (const auto& key : { sf::MapTileKey { 1, 0, 0 }, sf::MapTileKey { 1, 1, 0 }, sf::MapTileKey { 1, 0, 1 }, sf::MapTileKey { 1, 1, 1 } })
        EXPECT_EQ(map.tiles().state(key), sf::MapTileCache::State::Missing) << key.x << "/" << key.y;
    // The BMP and TIFF bombs and the tile wider than a tile stop at the size check; the icon's
    // reader stops at its header.
    EXPECT_EQ(sf::refusedImageCount() - refusedBefore, 3u);
}

TEST_F(MapScreen, TilesAreDecodedOnTheImageQueueAndDrawnAsTheyLand)
{
    // Holds image decoding until release(), so the map can be inspected mid-load.
    HeldDecoding held;
    // Built by hand rather than through showMap, whose settle step would wait on the held decode.
    screen = std::make_shared<MainViewController>();
    navigation->pushViewController(screen, false);
    window->layoutIfNeeded();
    auto& map = *screen->mapView;
    map.setZoomLevel(1);
    map.setCenterCoordinate({ 0, 0 });
    // Waits until the first decode has begun and is being held.
    ASSERT_TRUE(runUntil([&] { return held.began(); }, 10));

    // While the first tile is being decoded the map is drawn, with the grid where tiles will be.
    advance(0.1);
    ASSERT_TRUE(writeScreenshot("map-tiles-decoding.png"));
    // While the decode is held, tile (0,0) is Loading and its place still shows the grid.
    EXPECT_EQ(map.tiles().state({ 1, 0, 0 }), sf::MapTileCache::State::Loading);
    EXPECT_GT(colorAt(offset(-60 - 16, -60 - 16)).blue(), 0.85) << "grid until the tile lands";

    held.release();
    settleTiles();
    // The decode ran on a thread other than the test's.
    EXPECT_NE(held.thread(), std::this_thread::get_id());
    advance(0.1);
    ASSERT_TRUE(writeScreenshot("map-tiles-landed.png"));
    EXPECT_TRUE(near(colorAt(offset(-60, -60)), kRed));
    EXPECT_TRUE(near(colorAt(offset(60, -60)), kGreen));
    EXPECT_TRUE(near(colorAt(offset(-60, 60)), kBlue));
}

TEST_F(MapScreen, TileAddressesFillTheirPatternAndTheCacheDropsTheLeastRecentlyUsedPastItsCap)
{
    // Every placeholder is filled, a repeated one included, so {z} appears twice in the result.
    EXPECT_EQ(sf::mapTileAddress("http://h/t/{z}/{x}/{y}.png?k={z}", { 3, 5, 7 }), "http://h/t/3/5/7.png?k=3");

    // No server: every fetch fails and the tile counts as missing.
    auto cache = std::make_shared<sf::MapTileCache>();
    // Each fetch is expected to fail against port 9 on the loopback address, so the failure path
    // is exercised.
    cache->pattern = "http://127.0.0.1:9/{z}/{x}/{y}.png";
    // The loop runs to kCapacity inclusive, one request more than the cache holds. The first, x =
    // 0, is the least recently used and is dropped, leaving exactly kCapacity entries.
    for (long long x = 0; x <= static_cast<long long>(sf::MapTileCache::kCapacity); ++x)
        cache->request({ 9, x, 0 });
    EXPECT_EQ(cache->count(), sf::MapTileCache::kCapacity);
    EXPECT_EQ(cache->state({ 9, 0, 0 }), sf::MapTileCache::State::Absent);
    // Before any reply, the next entry is still Loading.
    EXPECT_EQ(cache->state({ 9, 1, 0 }), sf::MapTileCache::State::Loading);
    ScreenContext::settle(10);
    // Once the failed fetch settles, the entry is Missing and holds no image.
    EXPECT_EQ(cache->state({ 9, 1, 0 }), sf::MapTileCache::State::Missing);
    EXPECT_EQ(cache->image({ 9, 1, 0 }), nullptr);
}

} // namespace
} // namespace widgets_test

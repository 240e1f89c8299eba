// The device position from its setting, the 10-metre filter, and the two location users:
// the helper and the application delegate, which also asks a local geocoder for the city.
#include <optional>

#include "CommonProject/Src/Helper/Location.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "app/AppDelegate.h"
#include "foundation/Geocoder.h"
#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "widgets/WebTestServer.h"

namespace {

// The device position most tests use; the delegate is expected to store these two numbers
// unchanged.
const sf::LocationCoordinate kBeijing { 39.9, 116.4 };

// About `metres` north of a point.
sf::LocationCoordinate north(const sf::LocationCoordinate& from, double metres)
{
    // One degree of latitude is taken as 111195 m, about the Earth's mean radius times π/180. So
    // 10 m north adds 10 / 111195 ≈ 0.0000899 degrees, and the longitude stays, which keeps the
    // move due north.
    return { from.latitude + metres / 111195.0, from.longitude };
}

// Keeps every failure code in arrival order and counts location deliveries, so a test can check
// that a failure came without any update.
struct FailureRecorder : sf::LocationManagerDelegate {
    std::vector<int> codes;
    int updates { 0 };
    void locationManagerDidUpdateLocations(sf::LocationManager&, const std::vector<sf::LocationCoordinate>&) override { ++updates; }
    void locationManagerDidFailWithError(sf::LocationManager&, int code) override { codes.push_back(code); }
};

class Locating : public AppTest {
protected:
    void TearDown() override
    {
        // The process-wide delegate keeps its manager otherwise; the environment cannot make it.
        AppDelegate::shared()->locationManager.reset();
        // Pending work is settled before the geocoding server is destroyed, so no request is still
        // in flight when it goes.
        settle();
        geocoder.reset();
        AppTest::TearDown();
    }
    // A geocoding service that answers every point with the body.
    void serveGeocoder(const std::string& body, int status = 200)
    {
        // Each call replaces any earlier server and points the settings at the new one, so the
        // application asks only this server for the city.
        geocoder = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/geocode/reverse", { "application/json", body, status } } });
        Settings::current().geocoderAddress = geocoder->url("/geocode/reverse");
    }
    static void settle()
    {
        // Runs queued main-loop work and waits, with a limit of 5, until no HTTP request is in
        // flight. It then runs the loop again so the callbacks that the replies queued are
        // delivered too.
        sf::RunLoop::main().runPending();
        runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        sf::RunLoop::main().runPending();
    }
    // A key never written reads back as none, which the tests use to show that nothing was stored.
    static sf::Value stored(const char* key) { return sf::UserDefaults::standard().objectForKey(key); }

    std::unique_ptr<WebTestServer> geocoder;
};

TEST(LocationCoordinates, ReadOnlyTwoDegreeNumbersOnTheGlobe)
{
    struct Case {
        const char* text;
        std::optional<sf::LocationCoordinate> expected;
    };
    // Accepted: both parts in range, with spaces and a leading plus allowed and the bounds 90 and
    // -180 included. Refused: latitude above 90, longitude above 180, one part, an empty second
    // part, three parts, words, NaN and the empty string.
    const Case cases[] = {
        { "39.9,116.4", sf::LocationCoordinate { 39.9, 116.4 } },
        { " -33.86 , +151.2 ", sf::LocationCoordinate { -33.86, 151.2 } },
        { "90,-180", sf::LocationCoordinate { 90, -180 } },
        { "90.5,0", std::nullopt },
        { "0,181", std::nullopt },
        { "39.9", std::nullopt },
        { "39.9,", std::nullopt },
        { "1,2,3", std::nullopt },
        { "north,east", std::nullopt },
        { "nan,0", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases) {
        auto parsed = sf::LocationCoordinate::parse(c.text);
        // Presence is checked first and fatally, so the fields are only read when both sides hold
        // a value.
        ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->latitude, c.expected->latitude) << c.text;
            EXPECT_DOUBLE_EQ(parsed->longitude, c.expected->longitude) << c.text;
        }
    }
    // The 10 m built by north() must measure as 10 m within 5 cm, which ties the test's metres to
    // the distance the filter uses.
    EXPECT_NEAR(kBeijing.distanceTo(north(kBeijing, 10)), 10, 0.05);
    // Half the way round the equator is about 6371 km times π, which is 20015087 m to within 10 m.
    EXPECT_NEAR((sf::LocationCoordinate { 0, 0 }).distanceTo({ 0, 180 }), 20015087, 10);
}

TEST_F(Locating, WithoutAPositionStartingReportsUnknownAndWritesNothing)
{
    auto recorder = std::make_shared<FailureRecorder>();
    auto manager = sf::LocationManager::make();
    manager->setDelegate(recorder);
    manager->startUpdatingLocation();
    EXPECT_TRUE(recorder->codes.empty()) << "reported inside the call that started it";
    settle();
    // Only after the run loop turns has exactly one failure arrived, the unknown-location code,
    // and no update.
    EXPECT_EQ(recorder->codes, std::vector<int> { sf::LocationError::LocationUnknown });
    EXPECT_EQ(recorder->updates, 0);

    // The application delegate only reads the code.
    serveGeocoder(R"({"placemarks":[{"addressDictionary":{"City":"北京市"}}]})");
    // With a geocoder ready, the failure still leaves the application delegate storing neither
    // position nor city, and the server is never contacted.
    AppDelegate::shared()->startLocating();
    settle();
    EXPECT_TRUE(stored("CurrentLatitude").isNone());
    EXPECT_TRUE(stored("CurrentCity").isNone());
    EXPECT_TRUE(geocoder->asked().empty());
}

TEST_F(Locating, TheDelegateWritesThePositionAsNumbersAndTheCityAndHoldsBackMovesUnderTenMetres)
{
    serveGeocoder(R"({"placemarks":[{"addressDictionary":{"City":"北京市","Country":"中国"}}]})");
    // The position is set before starting, so the first delivery already carries it.
    sf::LocationManager::setDevicePosition(kBeijing);
    AppDelegate::shared()->startLocating();
    const auto& manager = AppDelegate::shared()->locationManager;
    ASSERT_NE(manager, nullptr);
    // Moves shorter than this many metres are not delivered, which the six-metre step below relies
    // on.
    EXPECT_EQ(manager->distanceFilter, 10);
    EXPECT_EQ(manager->desiredAccuracy, sf::kLocationAccuracyBest);
    EXPECT_EQ(manager->authorizationStatus(), sf::LocationManager::Authorization::WhenInUse);
    settle();

    // Numbers are stored, not text, which lets the string marker below be told apart from a fresh
    // write.
    ASSERT_TRUE(stored("CurrentLatitude").isNumber());
    ASSERT_TRUE(stored("CurrentLongitude").isNumber());
    EXPECT_DOUBLE_EQ(stored("CurrentLatitude").doubleValue(), 39.9);
    EXPECT_DOUBLE_EQ(stored("CurrentLongitude").doubleValue(), 116.4);
    EXPECT_EQ(stored("CurrentCity").string(), "北京市");
    ASSERT_EQ(geocoder->asked().size(), 1u);

    // Six metres: held back. Then twenty-five from the first point: written again.
    sf::UserDefaults::standard().setObject("marker", "CurrentLatitude");
    // The latitude key now holds a string marker that any new write would replace. Six metres is
    // under the 10 m filter, so the marker survives and the geocoder is not asked again.
    sf::LocationManager::setDevicePosition(north(kBeijing, 6));
    settle();
    EXPECT_EQ(stored("CurrentLatitude").string(), "marker");
    EXPECT_EQ(geocoder->asked().size(), 1u);
    // Twenty-five metres from the last delivered point passes the filter: the latitude is written
    // again and a second geocoding request goes out.
    sf::LocationManager::setDevicePosition(north(kBeijing, 25));
    settle();
    EXPECT_NEAR(stored("CurrentLatitude").doubleValue(), north(kBeijing, 25).latitude, 1e-9);
    EXPECT_EQ(geocoder->asked().size(), 2u);

    // Stopped: no more updates.
    manager->stopUpdatingLocation();
    // After stopping, even a 500 m move brings no delivery and no request.
    sf::LocationManager::setDevicePosition(north(kBeijing, 500));
    settle();
    EXPECT_EQ(geocoder->asked().size(), 2u);
}

TEST_F(Locating, AGeocoderWithoutACityLeavesTheCityUnset)
{
    // Replies with no usable city: no placemarks, no City key, a City that is a number, placemarks
    // given as an object, a body that is not JSON, and a well-formed city under a 400 status.
    const std::pair<std::string, int> replies[] = {
        { R"({"placemarks":[]})", 200 },
        { R"({"placemarks":[{"addressDictionary":{"Country":"中国"}}]})", 200 },
        { R"({"placemarks":[{"addressDictionary":{"City":7}}, 3, null]})", 200 },
        { R"({"placemarks":{"City":"北京市"}})", 200 },
        { "not json", 200 },
        { R"({"placemarks":[{"addressDictionary":{"City":"北京市"}}]})", 400 },
    };
    for (const auto& [body, status] : replies) {
        // Cleared each round so a city left by an earlier round cannot pass for this one.
        sf::UserDefaults::standard().removeObjectForKey("CurrentCity");
        serveGeocoder(body, status);
        sf::LocationManager::setDevicePosition(kBeijing);
        AppDelegate::shared()->startLocating();
        settle();
        // The position is stored even when no city can be had.
        EXPECT_DOUBLE_EQ(stored("CurrentLatitude").doubleValue(), 39.9) << body;
        EXPECT_TRUE(stored("CurrentCity").isNone()) << body << " " << status;
        // Manager, device position and server are dropped so the next round starts locating from
        // nothing.
        AppDelegate::shared()->locationManager.reset();
        sf::LocationManager::setDevicePosition(std::nullopt);
        geocoder.reset();
    }
}

TEST_F(Locating, TheHelperWritesOnlyThePosition)
{
    serveGeocoder(R"({"placemarks":[{"addressDictionary":{"City":"上海市"}}]})");
    sf::LocationManager::setDevicePosition(sf::LocationCoordinate { 31.2, 121.5 });
    // The helper acts as its own manager's delegate, as checked below, and uses the same 10 m
    // filter.
    auto location = std::make_shared<Location>();
    location->startLocating();
    ASSERT_NE(location->locationManager, nullptr);
    EXPECT_EQ(location->locationManager->delegate().get(), location.get());
    EXPECT_EQ(location->locationManager->distanceFilter, 10);
    settle();
    EXPECT_DOUBLE_EQ(stored("CurrentLatitude").doubleValue(), 31.2);
    EXPECT_DOUBLE_EQ(stored("CurrentLongitude").doubleValue(), 121.5);
    // Only the coordinates are written; the helper never asks the geocoder.
    EXPECT_TRUE(stored("CurrentCity").isNone());
    EXPECT_TRUE(geocoder->asked().empty());
}

TEST(GeocoderRequests, CarryThePointInTheQuery)
{
    // The point goes into lat and lon with six decimals. A base address that already has a query
    // gets them after an ampersand; otherwise they follow a question mark.
    EXPECT_EQ(sf::Geocoder("http://h/geocode/reverse").requestAddress(kBeijing), "http://h/geocode/reverse?lat=39.900000&lon=116.400000");
    EXPECT_EQ(sf::Geocoder("http://h/g?key=1").requestAddress({ -1.5, 2 }), "http://h/g?key=1&lat=-1.500000&lon=2.000000");
}

} // namespace

#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sf {

// A point on the earth in degrees.
struct LocationCoordinate {
    double latitude { 0 };
    double longitude { 0 };

    // "LAT,LON" in degrees; none for anything else or a point off the globe.
    static std::optional<LocationCoordinate> parse(std::string_view text);
    // Great-circle distance in metres.
    double distanceTo(const LocationCoordinate& other) const;
};

// Failure codes in the manner of the platform's location service.
namespace LocationError {
constexpr int LocationUnknown = 0;
constexpr int Denied = 1;
} // namespace LocationError

constexpr double kLocationAccuracyBest = -1;
constexpr double kDistanceFilterNone = -1;

class LocationManager;

// What a location manager reports; held weakly by the manager.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;
    virtual void locationManagerDidUpdateLocations(LocationManager&, const std::vector<LocationCoordinate>&) { }
    virtual void locationManagerDidFailWithError(LocationManager&, int code) { }
};

// Reports the device's position to its delegate on the main run loop. There is no receiver
// here: the device's position is whatever setDevicePosition was given (a setting at start),
// and none means it is unknown, so starting updates reports LocationUnknown.
class LocationManager : public std::enable_shared_from_this<LocationManager> {
public:
    enum class Authorization { NotDetermined,
        WhenInUse };

    static std::shared_ptr<LocationManager> make() { return std::shared_ptr<LocationManager>(new LocationManager); }
    ~LocationManager();

    void setDelegate(const std::shared_ptr<LocationManagerDelegate>& delegate) { m_delegate = delegate; }
    std::shared_ptr<LocationManagerDelegate> delegate() const { return m_delegate.lock(); }
    double desiredAccuracy { kLocationAccuracyBest };
    // Moves shorter than this many metres from the last reported point are held back.
    double distanceFilter { kDistanceFilterNone };

    void requestWhenInUseAuthorization() { m_authorization = Authorization::WhenInUse; }
    Authorization authorizationStatus() const { return m_authorization; }

    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }
    // The last point reported to the delegate.
    std::optional<LocationCoordinate> location() const { return m_reported; }

    static void setDevicePosition(std::optional<LocationCoordinate> position);
    static std::optional<LocationCoordinate> devicePosition();

private:
    LocationManager() = default;
    // Queued on the run loop, so the delegate hears nothing inside the call that caused it.
    void scheduleReport();
    void report();

    std::weak_ptr<LocationManagerDelegate> m_delegate;
    Authorization m_authorization { Authorization::NotDetermined };
    bool m_updating { false };
    std::optional<LocationCoordinate> m_reported;
};

} // namespace sf

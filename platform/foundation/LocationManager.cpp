/*
 * Keeps one device position for the whole process and a list of managers with updates on.
 * setDevicePosition stores the position and queues a report for each live updating manager on the
 * main run loop. Each report sends the position to the delegate, or sends LocationUnknown when
 * there is none. It holds back moves shorter than distanceFilter from the last reported point.
 */
#include "foundation/LocationManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "foundation/RunLoop.h"

namespace sf {

namespace {

// Shared by every manager; none until setDevicePosition gives a position.
std::optional<LocationCoordinate>& device()
{
    static std::optional<LocationCoordinate> position;
    return position;
}

// Managers with updates on, told when the device moves. Main thread only.
std::vector<std::weak_ptr<LocationManager>>& updating()
{
    static std::vector<std::weak_ptr<LocationManager>> managers;
    return managers;
}

// Accepts a decimal with surrounding spaces and an optional plus sign, which from_chars alone
// rejects: " +12.5 " gives 12.5, while "12.5x", an empty text, infinities and NaN give none.
std::optional<double> parseDegrees(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

// Splits at the first comma, so "48.1, 11.6" gives 48.1 and 11.6, while any second comma makes the
// longitude fail to parse.
std::optional<LocationCoordinate> LocationCoordinate::parse(std::string_view text)
{
    auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    auto latitude = parseDegrees(text.substr(0, comma));
    auto longitude = parseDegrees(text.substr(comma + 1));
    if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180)
        return std::nullopt;
    return LocationCoordinate { *latitude, *longitude };
}

double LocationCoordinate::distanceTo(const LocationCoordinate& other) const
{
    constexpr double kEarthRadius = 6371000;
    constexpr double kRadians = std::numbers::pi / 180;
    double dLat = (other.latitude - latitude) * kRadians;
    double dLon = (other.longitude - longitude) * kRadians;
    // Haversine on a sphere; the min keeps rounding from pushing asin past 1. Points one degree of
    // latitude apart come out near 111195 metres.
    double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(latitude * kRadians) * std::cos(other.latitude * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::min(1.0, std::sqrt(a)));
}

LocationManager::~LocationManager()
{
    // This manager's own weak pointer has already expired here, so dropping expired entries also
    // removes its own.
    std::erase_if(updating(), [](const auto& weak) { return weak.expired(); });
}

void LocationManager::startUpdatingLocation()
{
    // Starting twice does nothing, so the list holds at most one entry per manager.
    if (m_updating)
        return;
    m_updating = true;
    updating().push_back(weak_from_this());
    scheduleReport();
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
    std::erase_if(updating(), [this](const auto& weak) {
        auto manager = weak.lock();
        return !manager || manager.get() == this;
    });
}

void LocationManager::setDevicePosition(std::optional<LocationCoordinate> position)
{
    device() = position;
    for (const auto& weak : updating()) {
        if (auto manager = weak.lock())
            manager->scheduleReport();
    }
}

std::optional<LocationCoordinate> LocationManager::devicePosition()
{
    return device();
}

void LocationManager::scheduleReport()
{
    // Holds the manager weakly and checks m_updating only when the task runs, so stopping before
    // then silences the report.
    RunLoop::main().post([weak = weak_from_this()] {
        if (auto manager = weak.lock(); manager && manager->m_updating)
            manager->report();
    });
}

void LocationManager::report()
{
    auto delegate = m_delegate.lock();
    auto position = device();
    if (!position) {
        if (delegate)
            delegate->locationManagerDidFailWithError(*this, LocationError::LocationUnknown);
        return;
    }
    // With a filter of 100 and a move of 60 metres, nothing is sent and m_reported stays put, so
    // small moves add up against the same point.
    if (m_reported && distanceFilter > 0 && m_reported->distanceTo(*position) < distanceFilter)
        return;
    m_reported = position;
    if (delegate)
        delegate->locationManagerDidUpdateLocations(*this, { *position });
}

} // namespace sf

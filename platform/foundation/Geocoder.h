#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/LocationManager.h"
#include "foundation/Value.h"

namespace sf {

// One answer of the geocoding service: its address entries ("City", "Country", ...).
struct Placemark {
    Value addressDictionary;
};

// Reverse geocoding through a geocoding service over HTTP: GET address?lat=..&lon=.. answers
// {"placemarks":[{"addressDictionary":{...}}]}. The completion runs on the main thread with
// the placemarks, or none and a negative code when the service gave no usable answer.
class Geocoder {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, int errorCode)>;
    static constexpr int kNoResult = -8;

    explicit Geocoder(std::string address)
        : m_address(std::move(address))
    {
    }

    void reverseGeocodeLocation(const LocationCoordinate& location, Completion completion) const;
    std::string requestAddress(const LocationCoordinate& location) const;

    // The placemarks of a reply body; none for anything malformed.
    static std::vector<Placemark> placemarksFromReply(std::string_view body, bool* wellFormed = nullptr);

private:
    std::string m_address;
};

} // namespace sf

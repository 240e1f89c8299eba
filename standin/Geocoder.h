#pragma once

#include <optional>
#include <string>

namespace standin {

// Reverse geocoding for the app's location helper: a point inside one of a few city boxes
// answers that city, anywhere else no placemark.
namespace Geocoder {

// The reply body for "lat" and "lon" as given in the query, or nothing when either is not a
// number in range.
std::optional<std::string> reverse(const std::string& latitude, const std::string& longitude);

} // namespace Geocoder

} // namespace standin

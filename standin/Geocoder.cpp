/*
 * Answers reverse geocoding by testing a point against a fixed list of latitude and longitude
 * boxes and writing the reply JSON by hand. The first box that holds the point wins, edges
 * included.
 */
#include "standin/Geocoder.h"

#include <cmath>

#include "standin/Grading.h"

namespace standin::Geocoder {

namespace {

struct City {
    const char* name;
    double south, north, west, east;
};

constexpr City kCities[] = {
    { "北京市", 39.4, 41.1, 115.4, 117.5 },
    { "上海市", 30.7, 31.9, 120.8, 122.2 },
    { "广州市", 22.5, 23.9, 112.9, 114.0 },
    { "深圳市", 22.4, 22.9, 114.0, 114.7 },
};

} // namespace

std::optional<std::string> reverse(const std::string& latitude, const std::string& longitude)
{
    double lat = 0;
    double lon = 0;
    // Empty, trailing-garbage or non-finite texts and out-of-range coordinates give nothing,
    // whereas a valid point outside every box gives an empty placemark list.
    if (!Grading::number(latitude, lat) || !Grading::number(longitude, lon) || std::abs(lat) > 90 || std::abs(lon) > 180)
        return std::nullopt;
    for (const auto& city : kCities) {
        if (lat >= city.south && lat <= city.north && lon >= city.west && lon <= city.east)
            return std::string(R"({"placemarks":[{"addressDictionary":{"City":")") + city.name + R"(","Country":"中国"}}]})";
    }
    return std::string(R"({"placemarks":[]})");
}

} // namespace standin::Geocoder

/*
 * Builds a reverse-geocoding GET address from a coordinate, sends it through the shared HTTP
 * client, and turns the JSON reply into placemarks for the completion. A transport failure passes
 * the client's error code through. A non-200 status, or a reply without a placemarks array,
 * reports kNoResult.
 */
#include "foundation/Geocoder.h"

#include <cstdio>

#include "foundation/HttpClient.h"

namespace sf {

std::string Geocoder::requestAddress(const LocationCoordinate& location) const
{
    char query[80];
    // Six decimals each: 52.520008 and 13.404954 give "lat=52.520008&lon=13.404954".
    std::snprintf(query, sizeof query, "lat=%.6f&lon=%.6f", location.latitude, location.longitude);
    return m_address + (m_address.find('?') == std::string::npos ? "?" : "&") + query;
}

void Geocoder::reverseGeocodeLocation(const LocationCoordinate& location, Completion completion) const
{
    HttpRequest request;
    request.method = "GET";
    request.url = requestAddress(location);
    HttpClient::shared().send(std::move(request), [completion = std::move(completion)](const HttpResponse& response) {
        if (!completion)
            return;
        if (response.errorCode != 0 || response.status != 200) {
            completion({}, response.errorCode != 0 ? response.errorCode : kNoResult);
            return;
        }
        bool wellFormed = false;
        auto placemarks = placemarksFromReply(response.body, &wellFormed);
        // A well-formed but empty list still reports code 0, as does one whose entries all lacked
        // a dictionary.
        completion(placemarks, wellFormed ? 0 : kNoResult);
    });
}

std::vector<Placemark> Geocoder::placemarksFromReply(std::string_view body, bool* wellFormed)
{
    Value reply = Value::parseJson(body);
    Value list = reply["placemarks"];
    if (wellFormed)
        *wellFormed = list.isArray();
    std::vector<Placemark> placemarks;
    for (std::size_t i = 0; i < list.count(); ++i) {
        Value address = list[i]["addressDictionary"];
        // Entries without an address dictionary are dropped, not reported.
        if (address.isDictionary())
            placemarks.push_back({ address });
    }
    return placemarks;
}

} // namespace sf

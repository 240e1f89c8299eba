/*
 * Handles the device's location. startLocating keeps the manager it starts. Each update stores the
 * positions and reverse-geocodes the newest one, saving any string "City" as "CurrentCity" in the
 * user defaults. Failures are ignored.
 */
#include "CommonProject/Src/Helper/Location.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "app/AppDelegate.h"
#include "foundation/Geocoder.h"
#include "foundation/UserDefaults.h"

void AppDelegate::startLocating()
{
    locationManager = Location::startManager(shared_from_this());
}

void AppDelegate::locationManagerDidUpdateLocations(sf::LocationManager&, const std::vector<sf::LocationCoordinate>& locations)
{
    // An empty update is skipped, which keeps locations.back() valid.
    if (locations.empty())
        return;
    Location::storeLastLocation(locations);
    sf::Geocoder(Settings::current().geocoderAddress)
        .reverseGeocodeLocation(locations.back(), [](const std::vector<sf::Placemark>& placemarks, int) {
            auto& defaults = sf::UserDefaults::standard();
            // Each placemark that has a string city overwrites "CurrentCity", so the last one
            // wins. The defaults are synchronized even when none has a city.
            for (const auto& placemark : placemarks) {
                sf::Value city = placemark.addressDictionary["City"];
                if (city.isString())
                    defaults.setObject(city, "CurrentCity");
            }
            defaults.synchronize();
        });
}

void AppDelegate::locationManagerDidFailWithError(sf::LocationManager&, int code)
{
    // The code is read and nothing more is done with a failure.
    (void)code;
}

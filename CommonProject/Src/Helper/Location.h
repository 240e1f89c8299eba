#pragma once

#include <memory>
#include <vector>

#include "foundation/LocationManager.h"

// Keeps the device's last position in the user defaults "CurrentLatitude" and
// "CurrentLongitude", which the parameter block sends. Nothing in the app starts it.
class Location : public sf::LocationManagerDelegate, public std::enable_shared_from_this<Location> {
public:
    std::shared_ptr<sf::LocationManager> locationManager;

    void startLocating();
    void locationManagerDidUpdateLocations(sf::LocationManager&, const std::vector<sf::LocationCoordinate>& locations) override;
    void locationManagerDidFailWithError(sf::LocationManager&, int code) override;

    // The start both location users share: best accuracy, a 10-metre filter, permission while in use.
    static std::shared_ptr<sf::LocationManager> startManager(const std::shared_ptr<sf::LocationManagerDelegate>& delegate);
    // Writes the last location to the two defaults, as numbers.
    static void storeLastLocation(const std::vector<sf::LocationCoordinate>& locations);
};

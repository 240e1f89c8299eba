/*
 * Starts a location manager with this object as its delegate and writes the last coordinate of
 * each update into the user defaults; failures are ignored.
 */
#include "CommonProject/Src/Helper/Location.h"

#include "foundation/UserDefaults.h"

std::shared_ptr<sf::LocationManager> Location::startManager(const std::shared_ptr<sf::LocationManagerDelegate>& delegate)
{
    auto manager = sf::LocationManager::make();
    manager->setDelegate(delegate);
    manager->desiredAccuracy = sf::kLocationAccuracyBest;
    manager->distanceFilter = 10;
    // Every system this runs on asks for permission while in use.
    manager->requestWhenInUseAuthorization();
    manager->startUpdatingLocation();
    return manager;
}

void Location::startLocating()
{
    // shared_from_this needs the Location to be owned by a shared_ptr already; the member keeps
    // the manager alive while updates arrive.
    locationManager = startManager(shared_from_this());
}

void Location::storeLastLocation(const std::vector<sf::LocationCoordinate>& locations)
{
    // An empty update leaves the stored coordinates unchanged.
    if (locations.empty())
        return;
    auto& defaults = sf::UserDefaults::standard();
    defaults.setObject(sf::Value(locations.back().latitude), "CurrentLatitude");
    defaults.setObject(sf::Value(locations.back().longitude), "CurrentLongitude");
}

void Location::locationManagerDidUpdateLocations(sf::LocationManager&, const std::vector<sf::LocationCoordinate>& locations)
{
    storeLastLocation(locations);
}

void Location::locationManagerDidFailWithError(sf::LocationManager&, int code)
{
    // The code is read and nothing more is done with a failure.
    (void)code;
}

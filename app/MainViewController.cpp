/*
 * Builds a full-screen map view on load, pointing it at the tile address in the current settings,
 * and makes this screen the map's delegate only while it is on screen.
 */
#include "app/MainViewController.h"

#include "CommonProject/Src/Helper/Settings.h"

void MainViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    mapView = std::make_shared<sf::MapView>(view()->frame());
    mapView->setAutoresizingMask(sf::UIViewAutoresizingFlexibleWidth | sf::UIViewAutoresizingFlexibleHeight);
    mapView->setTileAddress(Settings::current().tileAddress);
    setView(mapView);
}

void MainViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    mapView->setDelegate(sf::sharedFrom(this));
}

void MainViewController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    // Cleared here so the map keeps no delegate while this screen is off screen.
    mapView->setDelegate(nullptr);
}

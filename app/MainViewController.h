#pragma once

#include <memory>

#include "ui/controllers/UIViewController.h"
#include "ui/map/MapView.h"

// A full-screen map. Nothing in the app creates it.
class MainViewController : public sf::UIViewController, public sf::MapViewDelegate {
public:
    std::shared_ptr<sf::MapView> mapView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "MainViewController"; }
};

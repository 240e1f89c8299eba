#pragma once

#include "ui/UIViewController.h"

// The growth tab's root screen.
class GrowUpViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    std::string className() const override { return "GrowUpViewController"; }
};

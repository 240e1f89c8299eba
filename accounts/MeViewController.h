#pragma once

#include "ui/UIViewController.h"

// The personal tab's root screen.
class MeViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    std::string className() const override { return "MeViewController"; }
};

#pragma once

#include "ui/UIViewController.h"

// The training tab's root screen: the plan list.
class TrainingViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    std::string className() const override { return "TrainingViewController"; }
};

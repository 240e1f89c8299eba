#pragma once

#include <memory>

#include "ui/controllers/UIViewController.h"

class MeTableView;

// The personal tab's root screen: hosts the list view that does the work.
class MeViewController : public sf::UIViewController {
public:
    std::shared_ptr<MeTableView> metableView;

    void viewDidLoad() override;
    std::string className() const override { return "MeViewController"; }

    // The tab shell is going: let go of the list and the screens it opened, which hold this one.
    void releaseScreens();
};

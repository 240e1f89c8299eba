#pragma once

#include "training/ResultEntryViewController.h"

// Result entry for height and weight (items "2" and "7"): one band with a list of scale values.
// A refused commit keeps the screen for another try.
class SportRecod_WHViewController : public ResultEntryViewController {
public:
    SportRecod_WHViewController();

    // "2" at view load gives a "return" item that dismisses the navigation controller.
    std::string showType;

    void viewDidLoad() override;
    void backAciton();
    void setIsLongAciton(bool) { }
    std::string className() const override { return "SportRecod_WHViewController"; }

protected:
    sf::CGFloat dialX() const override { return 28; }
    void committed(long long result, const std::string& message) override;
};

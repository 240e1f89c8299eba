#pragma once

#include "ui/UIViewController.h"

// The notice tab: built with the tab shell and never shown.
class NoticeViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    std::string className() const override { return "NoticeViewController"; }
};

#pragma once

#include <memory>

#include "ui/UIViewController.h"

class LogInViewControllerDelegate {
public:
    virtual ~LogInViewControllerDelegate() = default;
    virtual void loginSuccess() = 0;
};

// The signed-out root screen.
class LogInViewController : public sf::UIViewController {
public:
    // Strong: the application delegate lives for the whole process anyway.
    std::shared_ptr<LogInViewControllerDelegate> delegate;

    void viewDidLoad() override;
    std::string className() const override { return "LogInViewController"; }
};

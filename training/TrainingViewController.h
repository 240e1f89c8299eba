#pragma once

#include <memory>

#include "ui/UIViewController.h"

class PersonIPlanView;

// The training tab's root screen: the plan list. Each time it comes on screen it posts
// "training", so the list fetches the plan again.
class TrainingViewController : public sf::UIViewController {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "TrainingViewController"; }

    const std::shared_ptr<PersonIPlanView>& planView() const { return m_planView; }

private:
    std::shared_ptr<PersonIPlanView> m_planView;
};

/*
 * Builds the plan view when the view loads, sized to the screen less 113 points and given this
 * controller as its host. Each appearance posts "training" after the base class's appearance
 * handling.
 */
#include "training/TrainingViewController.h"

#include "foundation/NotificationCenter.h"
#include "training/PersonIPlanView.h"
#include "ui/graphics/UIScreen.h"

void TrainingViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("训练计划");
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    m_planView = PersonIPlanView::initWithFrame({ 0, 0, screen.width, screen.height - 113 });
    m_planView->SupViewCon = sharedController();
    view()->addSubview(m_planView);
}

void TrainingViewController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    sf::NotificationCenter::defaultCenter().post("training");
}

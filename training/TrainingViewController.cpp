#include "training/TrainingViewController.h"

void TrainingViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("训练计划");
}

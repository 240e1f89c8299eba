#include "growth/GrowUpViewController.h"

void GrowUpViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("成长记录");
}

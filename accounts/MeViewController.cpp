#include "accounts/MeViewController.h"

void MeViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("我的");
}

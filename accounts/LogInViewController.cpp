#include "accounts/LogInViewController.h"

#include "ui/UIColor.h"

void LogInViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("登录");
}

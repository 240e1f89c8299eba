#include "app/NoticeViewController.h"

void NoticeViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("通知");
}

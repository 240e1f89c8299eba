/*
 * Gives the notice screen a white background and a title, then fills it with a notice list sized
 * to the screen minus 64 points.
 */
#include "app/NoticeViewController.h"

#include "ui/graphics/UIScreen.h"

void NoticeViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("通知｜作业");
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    noticeTableView = NoticeTableView::initWithFrame({ 0, 0, screen.width, screen.height - 64 });
    view()->addSubview(noticeTableView);
}

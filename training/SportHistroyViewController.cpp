/*
 * Titles the screen and fills it with a history list 64 points shorter than the screen, handing
 * over the icon, the item and the title text.
 */
#include "training/SportHistroyViewController.h"

#include "training/SportHistoryView.h"
#include "ui/graphics/UIScreen.h"

void SportHistroyViewController::viewDidLoad()
{
    setTitle("历史成绩");
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    m_historyView = SportHistoryView::initWithFrame({ 0, 0, screen.width, screen.height - 64 });
    m_historyView->sportImage = sportIconImage;
    m_historyView->itemStr = itemStr;
    m_historyView->sportTypeStr = sportTypeStr;
    view()->addSubview(m_historyView);
}

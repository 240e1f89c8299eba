#include "accounts/MeViewController.h"

#include "accounts/MeTableView.h"
#include "ui/graphics/UIScreen.h"

void MeViewController::viewDidLoad()
{
    // The bar reads "我"; the tab keeps the name the tab shell gave it.
    navigationItem().setTitle("我");
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    metableView = MeTableView::initWithFrame({ 0, 0, screen.width, screen.height - 64 });
    // Strong both ways: the list pushes from this screen for as long as the tab lives.
    metableView->SupViewCon = sharedController();
    view()->addSubview(metableView);
}

void MeViewController::releaseScreens()
{
    if (metableView)
        metableView->releaseOpenedScreens();
}

/*
 * Builds the signed-in tab shell when its view loads. Four tab screens are each made with a
 * titled, styled tab bar item and wrapped in their own navigation controller. Three of them go to
 * a tab bar controller whose view fills this screen. The notice screen and its navigation
 * controller are made and kept but get no tab. The destructor asks the personal screen to release
 * the screens it holds.
 */
#include "app/RootTabBarViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "accounts/MeViewController.h"
#include "app/NoticeViewController.h"
#include "growth/GrowUpViewController.h"
#include "training/TrainingViewController.h"
#include "ui/controllers/UITabBar.h"
#include "ui/gestures/UIGestureRecognizer.h"

namespace {

// Makes a tab screen and its bar item, styling the item's title for both the selected and the
// normal state.
template <typename Screen>
std::shared_ptr<Screen> makeTabScreen(const char* title, const char* image)
{
    auto screen = std::make_shared<Screen>();
    auto item = std::make_shared<sf::UITabBarItem>();
    screen->setTabBarItem(item);
    item->setTitle(title);
    item->setImage(sf::UIImage::imageNamed(image));
    RootTabBarViewController::selectedTapTabBarItems(*item);
    RootTabBarViewController::unSelectedTapTabBarItems(*item);
    return screen;
}

} // namespace

RootTabBarViewController::RootTabBarViewController()
{
    // The shell fills the window under the hidden bar of its navigation controller.
    setEdgesForExtendedLayout(0);
    setAutomaticallyAdjustsScrollViewInsets(false);
}

RootTabBarViewController::~RootTabBarViewController()
{
    // Null if the view never loaded, because meViewCon is set only in creatTabBar.
    if (meViewCon)
        meViewCon->releaseScreens();
}

void RootTabBarViewController::viewDidLoad()
{
    sf::UIViewController::viewDidLoad();
    creatTabBar();
}

void RootTabBarViewController::creatTabBar()
{
    rootTabBarCon = std::make_shared<sf::UITabBarController>();
    // The bar colour goes on the shared appearance, while the tint goes on this tab bar alone.
    sf::UITabBar::appearance().barTintColor = AppColors::barBackground();
    rootTabBarCon->tabBar().setTintColor(AppColors::tabTint());

    growUpViewCon = makeTabScreen<GrowUpViewController>("成长记录", "icon_成长_默认");
    trainingViewCon = makeTabScreen<TrainingViewController>("训练计划", "icon_训练_默认");
    NoticeViewCon = makeTabScreen<NoticeViewController>("通知", "icon_圈子_默认");
    meViewCon = makeTabScreen<MeViewController>("我的", "icon_更多_默认");

    Nav0 = std::make_shared<sf::UINavigationController>(growUpViewCon);
    Nav1 = std::make_shared<sf::UINavigationController>(trainingViewCon);
    Nav2 = std::make_shared<sf::UINavigationController>(NoticeViewCon);
    Nav3 = std::make_shared<sf::UINavigationController>(meViewCon);

    // Nav2 is left out, so the tabs are growth, training and personal, and index 0 selects growth.
    rootTabBarCon->setViewControllers({ Nav0, Nav1, Nav3 });
    rootTabBarCon->setSelectedIndex(0);

    // Turns off the back-swipe gesture of the enclosing navigation controller, when there is one.
    if (auto* navigation = navigationController()) {
        if (auto* pop = navigation->interactivePopGestureRecognizer())
            pop->setEnabled(false);
    }
    // The tab bar controller is not a child of this screen; only its view is added.
    auto tabs = rootTabBarCon->view();
    // The tab view fills this view and resizes with it.
    tabs->setFrame(view()->bounds());
    tabs->setAutoresizingMask(sf::UIViewAutoresizingFlexibleWidth | sf::UIViewAutoresizingFlexibleHeight);
    view()->addSubview(tabs);
}

void RootTabBarViewController::selectedTapTabBarItems(sf::UITabBarItem& item)
{
    // Selected titles use the tab tint at 10 points; normal titles use grey at the same size.
    item.setTitleTextAttributes({ AppColors::tabTint(), sf::UIFont::systemFontOfSize(10) },
        sf::UIControlStateSelected);
}

void RootTabBarViewController::unSelectedTapTabBarItems(sf::UITabBarItem& item)
{
    item.setTitleTextAttributes({ PreHelper::colorWithHexString("9a9a9a"), sf::UIFont::systemFontOfSize(10) },
        sf::UIControlStateNormal);
}

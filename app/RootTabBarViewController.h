#pragma once

#include <memory>

#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITabBarController.h"
#include "ui/controllers/UITabBarItem.h"
#include "ui/controllers/UIViewController.h"

class GrowUpViewController;
class TrainingViewController;
class NoticeViewController;
class MeViewController;

// The signed-in root: a tab bar of the growth, training and personal tabs.
class RootTabBarViewController : public sf::UIViewController {
public:
    RootTabBarViewController();
    // The personal tab and the screens it opened hold each other; the shell's end ends that.
    ~RootTabBarViewController() override;

    std::shared_ptr<sf::UITabBarController> rootTabBarCon;
    std::shared_ptr<GrowUpViewController> growUpViewCon;
    std::shared_ptr<TrainingViewController> trainingViewCon;
    std::shared_ptr<NoticeViewController> NoticeViewCon;
    std::shared_ptr<MeViewController> meViewCon;
    std::shared_ptr<sf::UINavigationController> Nav0;
    std::shared_ptr<sf::UINavigationController> Nav1;
    std::shared_ptr<sf::UINavigationController> Nav2;
    std::shared_ptr<sf::UINavigationController> Nav3;

    void viewDidLoad() override;
    void creatTabBar();
    static void selectedTapTabBarItems(sf::UITabBarItem& item);
    static void unSelectedTapTabBarItems(sf::UITabBarItem& item);

    std::string className() const override { return "RootTabBarViewController"; }
};

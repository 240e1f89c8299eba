/*
 * Starts the app and switches its root screen. shared() hands out one instance that lives for the
 * whole process. didFinishLaunchingWithOptions sets the bar appearance, makes the window and its
 * overlay, starts analytics and the storage-failure alert, and then picks the login screen or the
 * tab shell from the stored "student_id". It then observes "ExitLogin" and "LOGINSUCESS" to switch
 * again later, requests the sport catalogue and shows the window. Every root goes through
 * installRoot, which wraps it in a new navigation controller whose bar is hidden.
 */
#include "app/AppDelegate.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "CommonProject/Src/Helper/StorageFailureAlert.h"
#include "app/RootTabBarViewController.h"
#include "foundation/AnalyticsService.h"
#include "foundation/FeedbackService.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PushService.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controls/UIBarButtonItem.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/OverlayHost.h"
#include "ui/overlays/ProgressHUD.h"

std::shared_ptr<AppDelegate> AppDelegate::shared()
{
    // Lives for the whole process and is never torn down at exit: its screens would
    // otherwise go after the services they unregister from.
    static const auto* delegate = new std::shared_ptr<AppDelegate>(std::make_shared<AppDelegate>());
    return *delegate;
}

bool AppDelegate::didFinishLaunchingWithOptions(const sf::Value&)
{
    // Bars copy the appearance when they are made, so it comes before the first root.
    setAppearance();
    window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    window->setBackgroundColor(sf::UIColor::whiteColor());
    // The progress overlay and alerts draw above every screen.
    window->addOverlayView(sf::OverlayHost::makeOverlayView(window->bounds()));

    configureAnalyticsService();
    storage_failure_alert::install();

    // A missing or blank "student_id" sends the user to the login screen; anything else opens the
    // tab shell.
    if (PreHelper::isBlankString(sf::UserDefaults::standard().objectForKey("student_id")))
        exitLogin();
    else
        loginSuccess();

    auto& center = sf::NotificationCenter::defaultCenter();
    auto self = shared_from_this();
    // Each handler replaces the window's root, so a logout or sign-in anywhere in the app swaps
    // the whole screen stack.
    center.addObserver<AppDelegate>(self, "ExitLogin", [](AppDelegate& app, const sf::Notification&) { app.exitLogin(); });
    center.addObserver<AppDelegate>(self, "LOGINSUCESS", [](AppDelegate& app, const sf::Notification&) { app.loginSuccess(); });

    getSportItemResource();
    window->makeKeyAndVisible();
    return true;
}

void AppDelegate::configureAnalyticsService()
{
    const auto& settings = Settings::current();
    auto& analytics = sf::AnalyticsService::shared();
    // The same analytics key is also given to the feedback and push services.
    analytics.startWithAppkey(settings.analyticsKey, 1, "App Store");
    analytics.setAppVersion(settings.clientVersion);
    analytics.setLogEnabled(false);
}

void AppDelegate::configureFeedbackService()
{
    sf::FeedbackService::shared().setAppkey(Settings::current().analyticsKey);
}

void AppDelegate::configurePushServiceWithLaunchOptions(const sf::Value& launchOptions)
{
    auto& push = sf::PushService::shared();
    push.startWithAppkey(Settings::current().analyticsKey, launchOptions);
    using namespace sf::PushNotificationType;
    push.registerForRemoteNotificationTypes(Badge | Sound | Alert);
}

void AppDelegate::setAppearance()
{
    // Progress overlays show white content on a black background at 80% opacity.
    sf::ProgressHUD::setForegroundColor(0xffffff);
    sf::ProgressHUD::setBackgroundColor(0x000000, 0.8);

    auto& bar = sf::UINavigationBar::appearance();
    bar.translucent = false;
    bar.barTintColor = AppColors::accent();
    bar.tintColor = sf::UIColor::whiteColor();
    bar.backgroundImage = PreHelper::imageFromColor(AppColors::accent());
    bar.backIndicatorImage = sf::UIImage::imageNamed("return");
    bar.backIndicatorTransitionMaskImage = sf::UIImage::imageNamed("return");
    // An empty 0×0 image is used as the bar's shadow, with a plain accent-colored image as its
    // background.
    bar.shadowImage = sf::UIImage::imageWithSize({ 0, 0 }, 1, [](sf::CGContext&) {});
    bar.titleTextAttributes.foregroundColor = sf::UIColor::whiteColor();

    // Light status-bar content shows against the accent-colored bars.
    sf::UIApplication::sharedApplication().setStatusBarStyle(sf::UIStatusBarStyle::LightContent);
}

void AppDelegate::getSportItemResource()
{
    NetworkService::postRequestWithURL(
        "get_sport_item_resource", sf::Value(), sf::Value(),
        [](const sf::Value& reply) {
            // The catalogue is saved whatever its "result" says.
            const ServiceReply received = ServiceReply::received(reply);
            // The result is saved under the request's own name unless showMissingResult returns
            // true.
            if (!received.showMissingResult())
                PreHelper::ChangeDicToDateAndSave(received.result(), "get_sport_item_resource");
        });
}

void AppDelegate::loginSuccess()
{
    auto shell = std::make_shared<RootTabBarViewController>();
    // Kept so currentTabShell can reach it; the next sign-in replaces it.
    m_tabShell = shell;
    installRoot(shell);
}

void AppDelegate::exitLogin()
{
    initLoginViewCon();
}

void AppDelegate::initLoginViewCon()
{
    // A new login screen is made on each logout. Its delegate is this app delegate, whose
    // loginSuccess installs the tab shell.
    m_loginViewCon = std::make_shared<LogInViewController>();
    m_loginViewCon->delegate = shared_from_this();
    installRoot(m_loginViewCon);
}

void AppDelegate::installRoot(const std::shared_ptr<sf::UIViewController>& root)
{
    // Each root gets a fresh navigation controller, which replaces the previous one in appRootNav
    // and in the window.
    appRootNav = std::make_shared<sf::UINavigationController>(root);
    appRootNav->setNavigationBarHidden(true);
    // Before the window exists, the controller is only kept in appRootNav.
    if (window)
        window->setRootViewController(appRootNav);
}

#pragma once

#include <memory>
#include <string>

#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "accounts/LogInViewController.h"
#include "foundation/LocationManager.h"
#include "foundation/Value.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"

class RootTabBarViewController;

// Builds the window, picks the first screen from the stored child and switches the root
// between the login screen and the tab shell.
// The selected child record (`appStudentDic`) comes from AppStudentRecord, written by the growth tab.
class AppDelegate : public AppStudentRecord,
                    public LogInViewControllerDelegate,
                    public sf::LocationManagerDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> shared();

    std::shared_ptr<sf::UIWindow> window;
    std::shared_ptr<sf::UINavigationController> appRootNav;
    bool didFinishLaunchingWithOptions(const sf::Value& launchOptions);
    void loginSuccess() override;
    void exitLogin();
    void initLoginViewCon();
    void setAppearance();
    void getSportItemResource();
    void configureAnalyticsService();
    // Nothing in the app calls these two: the feedback service gets the application key; the push
    // service starts with it and the launch options and registers for badge, sound and alert.
    void configureFeedbackService();
    void configurePushServiceWithLaunchOptions(const sf::Value& launchOptions);

    // Life-cycle and remote-notification calls: the app does nothing on any of them.
    void applicationWillResignActive() { }
    void applicationDidEnterBackground() { }
    void applicationWillEnterForeground() { }
    void applicationDidBecomeActive() { }
    void applicationWillTerminate() { }
    void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& /*deviceToken*/) { }
    void didReceiveRemoteNotification(const sf::Value& /*userInfo*/) { }

    // Nothing in the app calls this: it keeps the device's position and city in the user defaults.
    std::shared_ptr<sf::LocationManager> locationManager;
    void startLocating();
    void locationManagerDidUpdateLocations(sf::LocationManager&, const std::vector<sf::LocationCoordinate>& locations) override;
    void locationManagerDidFailWithError(sf::LocationManager&, int code) override;

    const std::shared_ptr<LogInViewController>& loginViewCon() const { return m_loginViewCon; }
    const std::shared_ptr<RootTabBarViewController>& currentTabShell() const { return m_tabShell; }

private:
    void installRoot(const std::shared_ptr<sf::UIViewController>& root);

    std::shared_ptr<LogInViewController> m_loginViewCon;
    // The most recently made tab shell; the next sign-in replaces and so releases it.
    std::shared_ptr<RootTabBarViewController> m_tabShell;
};

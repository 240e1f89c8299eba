/*
 * Launches AppDelegate against the service and checks what the launch builds. With no usable
 * stored child, that is the login screen. Otherwise it is the tab shell with three tabs and the
 * first one selected. Other tests post LOGINSUCESS and ExitLogin to switch roots, check that
 * releasing the delegate releases both screens, and read the appearance, analytics, feedback and
 * push configuration the launch leaves behind. The launch also downloads the sport catalogue, and
 * a failed download keeps the cached file.
 */
#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/LogInViewController.h"
#include "app/AppDelegate.h"
#include "app/RootTabBarViewController.h"
#include "foundation/AnalyticsService.h"
#include "foundation/FeedbackService.h"
#include "foundation/HttpClient.h"
#include "foundation/NotificationCenter.h"
#include "foundation/PushService.h"
#include "foundation/UserDefaults.h"
#include "support/ScreenContext.h"
#include "support/ServiceTest.h"
#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UITabBar.h"
#include "ui/gestures/UIGestureRecognizer.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

using sf::Value;

class AppLaunch : public ServiceTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        ServiceTest::TearDown();
    }

    // Each call makes a new delegate and replaces the previous one, so a loop that launches
    // repeatedly releases the earlier delegate.
    AppDelegate& launch()
    {
        m_app = std::make_shared<AppDelegate>();
        m_app->didFinishLaunchingWithOptions(Value());
        return *m_app;
    }
    // The screen the launch put in front, as the window shows it.
    template <typename Screen>
    Screen* rootScreen() const
    {
        // Reads the screen in front from the window's stack, so the result is null when a
        // different screen is in front.
        return ScreenContext(m_app->window).topScreen<Screen>();
    }

    std::shared_ptr<AppDelegate> m_app;
};

TEST_F(AppLaunch, BlankStoredChildLeadsToTheLoginScreen)
{
    // A missing value, spaces and a tab all count as no child, and each leads to login.
    for (const Value& stored : { Value(), Value("   "), Value("\t") }) {
        sf::UserDefaults::standard().setObject(stored, "student_id");
        auto& app = launch();
        EXPECT_TRUE(rootScreen<LogInViewController>()) << stored.description();
        EXPECT_TRUE(app.appRootNav->isNavigationBarHidden());
        EXPECT_EQ(app.window->rootViewController(), app.appRootNav.get());
        EXPECT_TRUE(app.window->isKeyWindow());
        settle();
    }
}

TEST_F(AppLaunch, StoredChildLeadsToTheTabShellWithGrowthSelected)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    auto& app = launch();
    auto* shell = rootScreen<RootTabBarViewController>();
    ASSERT_TRUE(shell);
    // Loading the shell's view builds its tab bar controller, which is read next.
    shell->view();
    ASSERT_TRUE(shell->rootTabBarCon);
    const auto& tabs = shell->rootTabBarCon->viewControllers();
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(shell->rootTabBarCon->selectedIndex(), 0);
    std::vector<std::string> titles;
    titles.reserve(tabs.size());
    for (const auto& tab : tabs)
        titles.push_back(tab->tabBarItem()->title());
    EXPECT_EQ(titles, (std::vector<std::string> { "成长记录", "训练计划", "我的" }));
    // The notice screen is built with its own navigation controller but never shown.
    ASSERT_TRUE(shell->Nav2);
    EXPECT_EQ(shell->Nav2->tabBarItem()->title(), "通知");

    const auto& item = *tabs[1]->tabBarItem();
    EXPECT_EQ(item.titleTextAttributes(sf::UIControlStateNormal).foregroundColor, PreHelper::colorWithHexString("9a9a9a"));
    EXPECT_EQ(item.titleTextAttributes(sf::UIControlStateSelected).foregroundColor, PreHelper::colorWithHexString("33c8cf"));
    EXPECT_EQ(item.titleTextAttributes(sf::UIControlStateSelected).font, sf::UIFont::systemFontOfSize(10));
    // Swiping from the left edge must not pop the shell off the root navigation controller.
    ASSERT_TRUE(app.appRootNav->interactivePopGestureRecognizer());
    // The pop gesture exists but is disabled.
    EXPECT_FALSE(app.appRootNav->interactivePopGestureRecognizer()->isEnabled());
    settle();
}

TEST_F(AppLaunch, NotificationsSwitchTheRootAndReleaseTheOldShell)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    auto& app = launch();
    // A student dictionary is set so the test can check that it survives both switches.
    app.appStudentDic = Value::dictionary({ { "student_id", "20001" } });
    std::weak_ptr<RootTabBarViewController> first = app.currentTabShell();
    ASSERT_FALSE(first.expired());

    // LOGINSUCESS builds a new shell, and the first one expires at once, so nothing else was
    // holding it.
    sf::NotificationCenter::defaultCenter().post("LOGINSUCESS");
    std::weak_ptr<RootTabBarViewController> second = app.currentTabShell();
    EXPECT_NE(first.lock(), second.lock());
    EXPECT_TRUE(first.expired());

    // ExitLogin puts a login screen in front, with the app delegate as its delegate.
    sf::NotificationCenter::defaultCenter().post("ExitLogin");
    auto* login = rootScreen<LogInViewController>();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->delegate.lock().get(), &app);
    EXPECT_TRUE(app.appRootNav->isNavigationBarHidden());
    // Neither switch clears state.
    EXPECT_EQ(sf::UserDefaults::standard().stringForKey("student_id"), "20001");
    EXPECT_EQ(app.appStudentDic["student_id"].string(), "20001");
    // The shell stays alive in its slot until the next sign-in.
    EXPECT_FALSE(second.expired());
    settle();
}

TEST_F(AppLaunch, ReleasingTheDelegateReleasesItsShellAndLoginScreen)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    launch();
    std::weak_ptr<RootTabBarViewController> shell = m_app->currentTabShell();
    sf::NotificationCenter::defaultCenter().post("ExitLogin");
    std::weak_ptr<LogInViewController> login = m_app->loginViewCon();
    std::weak_ptr<AppDelegate> app = m_app;
    // After an exit, both the shell and the login screen are alive. Dropping the delegate must
    // release all three.
    ASSERT_FALSE(shell.expired());
    ASSERT_FALSE(login.expired());
    settle();

    m_app.reset();
    EXPECT_TRUE(app.expired());
    EXPECT_TRUE(shell.expired());
    EXPECT_TRUE(login.expired());
}

TEST_F(AppLaunch, AppearanceAndAnalyticsAreSet)
{
    launch();
    const auto& bar = sf::UINavigationBar::appearance();
    // The launch sets the global navigation bar appearance and starts analytics with report policy
    // 1, the App Store channel, the settings key and logging off.
    EXPECT_FALSE(bar.translucent);
    EXPECT_EQ(bar.barTintColor, PreHelper::colorWithHexString("43d8de"));
    EXPECT_EQ(bar.titleTextAttributes.foregroundColor, sf::UIColor::whiteColor());
    ASSERT_TRUE(bar.backIndicatorImage);
    EXPECT_EQ(bar.backIndicatorImage->name(), "return");
    const auto& analytics = sf::AnalyticsService::shared().configuration();
    EXPECT_TRUE(analytics.started);
    EXPECT_EQ(analytics.reportPolicy, 1);
    EXPECT_EQ(analytics.channel, "App Store");
    EXPECT_EQ(analytics.appKey, Settings::current().analyticsKey);
    EXPECT_FALSE(analytics.logEnabled);
    settle();
}

// Nothing calls them: the launch leaves both services alone, and each call only records the
// application key (the setting's value) and what it was given.
TEST_F(AppLaunch, FeedbackAndPushServicesRecordHowTheyWereConfigured)
{
    auto& app = launch();
    settle();
    const auto& feedback = sf::FeedbackService::shared().configuration();
    const auto& push = sf::PushService::shared().configuration();
    EXPECT_FALSE(feedback.configured);
    EXPECT_FALSE(push.started);
    EXPECT_EQ(push.registeredTypes, 0);
    service().clearRequests();

    // The key is set after launch, and both services record this value, so they read the setting
    // when called.
    Settings::current().analyticsKey = "0123456789abcdef01234567";
    app.configureFeedbackService();
    EXPECT_TRUE(feedback.configured);
    EXPECT_EQ(feedback.appKey, "0123456789abcdef01234567");

    const Value options = Value::dictionary({ { "remoteNotification", Value::dictionary({ { "badge", "3" } }) } });
    app.configurePushServiceWithLaunchOptions(options);
    EXPECT_TRUE(push.started);
    EXPECT_EQ(push.appKey, "0123456789abcdef01234567");
    EXPECT_EQ(push.launchOptions.toJson(), options.toJson());
    // 7 is the bitwise OR of the three types, checked both as a number and as the flags.
    EXPECT_EQ(push.registeredTypes, 7) << "badge, sound and alert";
    using namespace sf::PushNotificationType;
    EXPECT_EQ(push.registeredTypes, Badge | Sound | Alert);

    settle();
    EXPECT_TRUE(service().requests().empty()) << "nothing is sent";
}

TEST_F(AppLaunch, BarsMadeAtLaunchWearTheAppearanceOnBothStartPaths)
{
    for (const char* stored : { "", "20001" }) {
        // As on a fresh start: no bar look has been set yet.
        sf::UINavigationBar::appearance() = {};
        sf::UIApplication::sharedApplication().setStatusBarStyle(sf::UIStatusBarStyle::Default);
        sf::UserDefaults::standard().setObject(Value(stored), "student_id");
        auto& app = launch();
        std::vector<sf::UINavigationBar*> bars { &app.appRootNav->navigationBar() };
        if (auto* shell = rootScreen<RootTabBarViewController>()) {
            shell->view();
            // Tabs not yet shown have no views to find: their bars are read from the controllers.
            for (const auto& tab : shell->rootTabBarCon->viewControllers()) {
                if (auto* navigation = dynamic_cast<sf::UINavigationController*>(tab.get()))
                    bars.push_back(&navigation->navigationBar());
            }
            // The root bar plus the three tabs' bars make four.
            EXPECT_EQ(bars.size(), 4u);
        } else {
            EXPECT_TRUE(rootScreen<LogInViewController>()) << stored;
        }
        for (auto* bar : bars) {
            EXPECT_EQ(bar->barTintColor(), PreHelper::colorWithHexString("43d8de")) << stored;
            EXPECT_EQ(bar->titleTextAttributes().foregroundColor, sf::UIColor::whiteColor()) << stored;
            EXPECT_FALSE(bar->isTranslucent()) << stored;
        }
        // Both start paths switch the status bar to light content.
        EXPECT_EQ(sf::UIApplication::sharedApplication().statusBarStyle(), sf::UIStatusBarStyle::LightContent);
        settle();
    }
}

TEST_F(AppLaunch, CatalogueIsDownloadedAndCached)
{
    launch();
    ASSERT_TRUE(settle());
    Value catalogue = PreHelper::readDataFromFileNamed("get_sport_item_resource");
    // After the launch settles, the cached catalogue is a dictionary with at least one resource,
    // and no overlay remains.
    ASSERT_TRUE(catalogue.isDictionary());
    EXPECT_GT(catalogue["resource"].count(), 0u);
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
}

TEST_F(AppLaunch, RefusedOrFailedDownloadKeepsTheOldCatalogue)
{
    // The marker key tells the saved file apart from any downloaded one.
    Value old = Value::dictionary({ { "resource", Value::array() }, { "marker", "old" } });
    PreHelper::ChangeDicToDateAndSave(old, "get_sport_item_resource");

    service().control("get_sport_item_resource", "status500", 0);
    launch();
    ASSERT_TRUE(settle());
    // One failure alert is shown, and the file still carries the old marker.
    ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
    EXPECT_EQ(PreHelper::readDataFromFileNamed("get_sport_item_resource")["marker"].string(), "old");
}

class CatalogueFile : public AppTest { };

TEST_F(CatalogueFile, MissingNamesAndBadNamesReadAsNone)
{
    // A missing name and a name that climbs out with ".." both read as none, and hasFileNamed also
    // rejects the latter.
    EXPECT_TRUE(PreHelper::readDataFromFileNamed("no_such_file").isNone());
    EXPECT_TRUE(PreHelper::readDataFromFileNamed("../outside").isNone());
    EXPECT_FALSE(PreHelper::hasFileNamed("../outside"));
}

// Repeated sign-in and log-out in one process: every old tab shell and the screens its
// personal tab opened must go.
#include <memory>
#include <vector>

#include "accounts/ChildViewController.h"
#include "accounts/MeTableView.h"
#include "accounts/MeViewController.h"
#include "accounts/ParentAuxiliaryAccountViewController.h"
#include "accounts/ParentViewController.h"
#include "accounts/SettingViewController.h"
#include "app/AppDelegate.h"
#include "app/RootTabBarViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/ScreenContext.h"
#include "support/ServiceTest.h"
#include "ui/overlays/AlertCenter.h"

namespace {

// Runs on a manual clock, and each test owns one app held in m_app.
class SignOutCycle : public OnManualClock<ServiceTest> {
protected:
    void SetUp() override
    {
        OnManualClock::SetUp();
    }
    void TearDown() override
    {
        m_app.reset();
        OnManualClock::TearDown();
    }

    // The app reads these keys at launch and again on the sign-in notification.
    static void signIn()
    {
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
    }
    static void advance() { sf::RunLoop::main().advance(1.0); }

    // Opens what the personal tab opens, as a parent would, and logs out from its settings.
    void visitThePersonalTabAndLogOut(std::vector<std::weak_ptr<void>>& screens)
    {
        // The shell is taken before any tap, so the one this visit belongs to is recorded.
        auto shell = m_app->currentTabShell();
        ASSERT_TRUE(shell);
        ScreenContext ctx(m_app->window);
        ASSERT_TRUE(ctx.tap("我的"));
        ASSERT_TRUE(settle());
        auto me = shell->meViewCon;
        auto list = me->metableView;
        ASSERT_TRUE(list);
        auto& table = *list->ZXTableView;

        // Rows are given as section and row: {1, 1} opens the child screen checked below, and {0,
        // 0} the parent screen.
        ctx.tapRow(table, { 1, 1 });
        advance();
        ASSERT_TRUE(list->childViewCon);
        // The avatar tap raises an alert, and cancelling it leaves the screen as it was.
        ctx.tap(*list->childViewCon->headImageView());
        sf::AlertCenter::shared().pressButton("取消");
        goBack(ctx);

        ctx.tapRow(table, { 0, 0 });
        advance();
        ctx.tap(*list->parentViewCon->headImageView());
        sf::AlertCenter::shared().pressButton("取消");
        goBack(ctx);

        ctx.tapRow(table, { 2, 0 });
        advance();
        ASSERT_TRUE(settle());
        goBack(ctx);

        ctx.tapRow(table, { 3, 0 });
        advance();
        // Nine objects per visit are kept as weak pointers, taken before the log-out they must not
        // outlive; the temporary shared list holds them only for this loop.
        for (const std::shared_ptr<void>& screen : std::initializer_list<std::shared_ptr<void>> {
                 shell, me, list, list->childViewCon, list->childViewCon->getPhotos(), list->parentViewCon,
                 list->parentViewCon->getPhotos(), list->settingViewCon, list->parnentAuxiliaryAccountViewCon })
            screens.push_back(screen);
        ASSERT_TRUE(ctx.tap("退 出"));
        advance();
        ASSERT_TRUE(settle());
    }
    // The bar's back arrow.
    static void goBack(ScreenContext& ctx)
    {
        ctx.tap("return");
        advance();
    }

    std::shared_ptr<AppDelegate> m_app;
};

TEST_F(SignOutCycle, FiftyCyclesLeaveNoScreenBehind)
{
    signIn();
    m_app = std::make_shared<AppDelegate>();
    m_app->didFinishLaunchingWithOptions(sf::Value());
    ASSERT_TRUE(settle());

    std::vector<std::weak_ptr<void>> screens;
    constexpr int kCycles = 50;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        // The first cycle is signed in at launch; later ones sign in through the notification.
        if (cycle > 0) {
            signIn();
            sf::NotificationCenter::defaultCenter().post("LOGINSUCESS");
            // The new tab shell loads behind the spinner, which holds every touch until it goes.
            ASSERT_TRUE(settle());
        }
        visitThePersonalTabAndLogOut(screens);
        // An assertion that fails inside the helper returns only from the helper, so the test must
        // stop here itself.
        if (HasFatalFailure())
            return;
        // A log-out leaves the defaults empty.
        EXPECT_TRUE(sf::UserDefaults::standard().dictionaryRepresentation().empty());
    }
    // The last shell goes with the next sign-in.
    signIn();
    sf::NotificationCenter::defaultCenter().post("LOGINSUCESS");
    ASSERT_TRUE(settle());

    std::size_t alive = 0;
    for (const auto& screen : screens)
        alive += screen.expired() ? 0 : 1;
    // Nine per cycle over 50 cycles gives 450.
    ASSERT_EQ(screens.size(), 9u * kCycles);
    EXPECT_EQ(alive, 0u) << alive << " of " << screens.size() << " objects outlived their tab shell";
    std::printf("[ figure   ] %d sign-in and log-out cycles: %zu of %zu personal-tab objects alive\n", kCycles, alive,
        screens.size());

    // Released lists hear nothing: a "me" notification reaches no old tab.
    service().clearRequests();
    sf::NotificationCenter::defaultCenter().post("me");
    ASSERT_TRUE(settle());
    EXPECT_EQ(service().requests().size(), 0u);
}

} // namespace

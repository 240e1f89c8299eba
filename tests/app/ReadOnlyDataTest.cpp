// A data directory that cannot be written: the user hears of it, and a log-out still holds.
#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "foundation/DataDirectory.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScreenContext.h"
#include "support/ScreenHosting.h"
#include "support/ServiceTest.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/view/UIRenderer.h"

namespace {

// Runs on a manual clock, so time moves only when the test advances the main run loop; each case
// builds its own app in m_app.
class ReadOnlyData : public OnManualClock<ServiceTest> {
protected:
    void SetUp() override
    {
        OnManualClock::SetUp();
    }
    void TearDown() override
    {
        // The app is released before the base tear-down, so it goes while the clock and service
        // that the base set up still exist.
        m_app.reset();
        OnManualClock::TearDown();
    }

    // Each step is an assertion, so a failed tap or settle returns from this helper only, and the
    // calling test carries on; the two one-second advances let the tap's screen change play out
    // before and after settling.
    void tap(const std::string& text)
    {
        ASSERT_TRUE(ScreenContext(m_app->window).tap(text));
        sf::RunLoop::main().advance(1.0);
        ASSERT_TRUE(settle());
        sf::RunLoop::main().advance(1.0);
    }
    // A byte-wise substring match over every alert the shared centre holds, so the whole message
    // need not be known.
    static bool hasAlertContaining(const std::string& words)
    {
        for (const auto& alert : sf::AlertCenter::shared().alerts())
            if (alert.message.find(words) != std::string::npos)
                return true;
        return false;
    }

    std::shared_ptr<AppDelegate> m_app;
};

TEST_F(ReadOnlyData, FailedSavesAreShownAndALogOutIsNeverSilentlyUndone)
{
    struct Case {
        const char* name;
        bool storeReadOnly; // the store file itself cannot be emptied either
    };
    // The first case locks only the folder; the second also locks the store file, so a log-out
    // cannot empty it either.
    for (const Case& c : { Case { "read-only folder", false }, Case { "read-only folder and store", true } }) {
        SCOPED_TRACE(c.name);
        // Alerts from the previous case are cleared so they cannot satisfy this case's checks.
        sf::AlertCenter::shared().reset();
        auto& defaults = sf::UserDefaults::standard();
        // The signed-in state the app finds at launch.
        defaults.setObjects({ { "uid", "1001" }, { "student_id", "31" }, { "grade", "1" } });
        m_app = std::make_shared<AppDelegate>();
        m_app->didFinishLaunchingWithOptions(sf::Value());
        ASSERT_TRUE(settle());
        {
            // The block bounds the lock's lifetime; the reload after it runs once it is gone.
            ReadOnlyFolder locked(dataDir(), c.storeReadOnly ? dataDir() + "/user-defaults" : "");
            // The growth tab keeps the child it shows: that save fails now.
            sf::UserDefaults::standard().setObject("32", "student_id");
            // Delivers the pending save, so its failure alert is posted before the checks below.
            sf::RunLoop::main().runPending();
            EXPECT_TRUE(hasAlertContaining(dataDir()));
            EXPECT_TRUE(hasAlertContaining("Permission denied"));
            // Dismisses the failure alert so the taps below reach the screens.
            sf::AlertCenter::shared().pressButton("知道了");

            tap("我的");
            tap("设置");
            tap("退 出");
            EXPECT_TRUE(m_app->loginViewCon());
            EXPECT_EQ(m_app->appRootNav->topViewController(), m_app->loginViewCon().get());
            // Only when the store itself is locked does the log-out warn that the sign-in will
            // still hold on the next launch.
            EXPECT_EQ(hasAlertContaining("下次启动时仍将保持登录"), c.storeReadOnly);
            sf::UIRenderer renderer(m_app->window->bounds().size, 2);
            ASSERT_TRUE(screen_hosting::writeScreenshot(*m_app->window, renderer,
                std::string("log-out-on-read-only-") + (c.storeReadOnly ? "store" : "folder") + ".png"));
        }
        // The next start reads what is on disk.
        defaults.reload();
        // With only the folder locked, the log-out emptied the store and both keys read as none;
        // with the store locked too, both are still on disk.
        EXPECT_EQ(defaults.objectForKey("uid").isNone(), !c.storeReadOnly);
        EXPECT_EQ(defaults.objectForKey("student_id").isNone(), !c.storeReadOnly);
        // Releasing the app and clearing defaults gives the next case a fresh start.
        m_app.reset();
        defaults.removeAll();
    }
}

} // namespace

/*
 * Drives AppHost from start to finish. Each test writes a script file and runs the host with
 * --script, using a setup that puts one counting System button at (100,300) into the window. It
 * then checks the exit status, the press count and any files written. Status 0 means the script
 * ran, 1 means a command failed, and 2 means a usage error: leftover arguments, a missing script
 * or a bad --scale. Runs without --window use the run loop's manual clock; runs with it use the
 * real clock and are skipped when no display is available.
 */
#include <chrono>
#include <filesystem>
#include <fstream>

#include "foundation/RunLoop.h"
#include "support/TestEnvironment.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/controls/UIButton.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/view/UIResponder.h"
#include "ui/window/AppHost.h"
#include "ui/window/DisplayHost.h"

using namespace sf;

namespace {

// Runs the host headless with a script file against a window holding one counting button.
class DriverAppHostTest : public AppTest {
protected:
    // The script goes to a file in the test's data directory, and any extra arguments follow
    // --script. The argv pointers point into path and extra, which both live until host.run
    // returns.
    int runHost(const std::string& script, std::vector<std::string> extra = {})
    {
        std::string path = dataDir() + "/script.txt";
        std::ofstream(path) << script;
        std::vector<const char*> argv { "schoolfit", "--script", path.c_str() };
        for (const auto& argument : extra)
            argv.push_back(argument.c_str());
        AppHost host;
        // The setup callback builds the screen: presses counts TouchUpInside on its only button,
        // and the window is made key and visible so that script taps can reach it.
        int status = host.run(static_cast<int>(argv.size()), argv.data(), [this](UIWindow& window) {
            auto screen = std::make_shared<UIViewController>();
            auto button = UIButton::buttonWithType(UIButtonType::System);
            button->setFrame({ 100, 300, 175, 44 });
            button->setTitle("登录", UIControlStateNormal);
            button->addAction([this](UIControl&) { ++presses; }, UIControlEventTouchUpInside);
            screen->view()->addSubview(button);
            window.setRootViewController(screen);
            window.makeKeyAndVisible();
        });
        // Kept after the run so tests can check which arguments the host recorded as the app's.
        appArguments = host.options().appArguments;
        return status;
    }

    int presses { 0 };
    std::vector<std::string> appArguments;
};

} // namespace

TEST_F(DriverAppHostTest, RunsAScriptOnTheManualClock)
{
    std::string shot = dataDir() + "/shot.png";
    // wait 3 runs on the manual clock; the test then checks for a single press and that the
    // screenshot file exists.
    EXPECT_EQ(runHost("tap 登录\nwait 3\nscreenshot " + shot + "\n"), 0);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(RunLoop::main().hasManualClock());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(DriverAppHostTest, ArgumentsLeftOverByTheAppAreRefusedBeforeItStarts)
{
    // The app takes its own options before the host sees the rest; anything left is unknown.
    EXPECT_EQ(runHost("tap 登录\n", { "--data-dir", "x" }), 2);
    // The arguments are recorded as the app's, but with status 2 the script's tap never runs, so
    // presses stays 0.
    EXPECT_EQ(appArguments, (std::vector<std::string> { "--data-dir", "x" }));
    EXPECT_EQ(presses, 0);
}

TEST_F(DriverAppHostTest, AlertsShowAboveTheAppAndTakeTaps)
{
    int pressed = -1;
    // The alert is presented before the host runs, so it is already up when the script's first
    // command executes.
    AlertCenter::shared().present({ AlertRecord::Style::Alert, "温馨提示", "网络错误", { "知道了" },
        [&](int index) { pressed = index; } });
    // The alert covers the screen: its button takes the tap, the button behind it does not.
    EXPECT_EQ(runHost("tap 登录\n"), 1);
    // The second run dismisses the alert with its only button, index 0, and then the app button
    // takes the next tap.
    EXPECT_EQ(runHost("tap 知道了\ntap 登录\n"), 0);
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(presses, 1);
}

TEST_F(DriverAppHostTest, AFailingCommandGivesANonZeroStatus)
{
    // The second tap names no button on screen, so the run stops there with status 1 and the third
    // tap never presses.
    EXPECT_EQ(runHost("tap 登录\ntap 注册\ntap 登录\n"), 1);
    EXPECT_EQ(presses, 1);
}

TEST_F(DriverAppHostTest, AMissingScriptOrBadOptionIsAUsageError)
{
    AppHost host;
    const char* missing[] = { "schoolfit", "--script", "/nonexistent/script.txt" };
    // A script path that does not exist and a --scale that is not a number both give status 2.
    EXPECT_EQ(host.run(3, missing, [](UIWindow&) {}), 2);
    const char* badScale[] = { "schoolfit", "--headless", "--scale", "big" };
    EXPECT_EQ(host.run(4, badScale, [](UIWindow&) {}), 2);
}

TEST_F(DriverAppHostTest, WithWindowTheScriptDrivesTheWindowOnTheRealClock)
{
    if (!DisplayHost::displayAvailable())
        GTEST_SKIP() << "no display";
    std::string shot = dataDir() + "/window.png";
    auto start = std::chrono::steady_clock::now();
    // On the real clock, wait 0.3 must take at least 0.3 seconds of wall time, which the next line
    // checks.
    EXPECT_EQ(runHost("tap 登录\nwait 0.3\nsettle\nscreenshot " + shot + "\ntap 登录\n", { "--window" }), 0);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 0.3);
    EXPECT_FALSE(RunLoop::main().hasManualClock());
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(std::filesystem::exists(shot));

    // A failing command closes the window with a failure status.
    EXPECT_EQ(runHost("tap 没有这个按钮\ntap 登录\n", { "--window" }), 1);
    EXPECT_EQ(presses, 2);
}

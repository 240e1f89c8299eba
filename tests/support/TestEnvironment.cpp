#include "support/TestEnvironment.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <stdlib.h>

#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/AnalyticsService.h"
#include "foundation/DataDirectory.h"
#include "foundation/Date.h"
#include "foundation/FeedbackService.h"
#include "foundation/FirstFrameGate.h"
#include "foundation/HttpClient.h"
#include "foundation/LocationManager.h"
#include "foundation/PushService.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/ScreenContext.h"
#include "support/StandinProcess.h"
#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UITabBar.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/WebImageCache.h"
#include "ui/input/UIKeyboard.h"
#include "ui/input/UIPasteboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/overlays/ShareSheet.h"
#include "ui/view/UIResponder.h"

namespace {

// Bounds each of drain's two waits, so drain can take up to 30 s in all.
constexpr double kDrainSeconds = 15;

std::string& currentDataDirectory()
{
    // Function-local statics are built on first use, so no ordering of static initialisation
    // between files matters.
    static std::string directory;
    return directory;
}

std::unique_ptr<StandinProcess>& standinSlot()
{
    static std::unique_ptr<StandinProcess> service;
    return service;
}

// The settings as the process read them at launch (environment included).
const Settings& launchSettings()
{
    // Copied on the first call; install() makes that call before any test, so the copy never holds
    // a test's changes.
    static const Settings settings = Settings::current();
    return settings;
}

void makeDataDirectory()
{
    // mkdtemp rewrites the trailing XXXXXX in place to a unique name and creates the folder, hence
    // the writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "schoolfit-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "no temporary data directory could be made";
    currentDataDirectory() = pattern;
    sf::setDataDirectory(pattern);
    // Reloaded so that user defaults read from the new, empty folder instead of keeping the last
    // test's values.
    sf::UserDefaults::standard().reload();
}

void removeDataDirectory()
{
    std::error_code ignored;
    // The path is empty before the first test. remove_all with an error code does not throw, and a
    // failed delete is ignored.
    if (!currentDataDirectory().empty())
        std::filesystem::remove_all(currentDataDirectory(), ignored);
}

// Every shared object with state, as a fresh process has it. Caches of finished, unchanging
// results (named images, text layouts, fonts, the page renderer's faces) stay: they give the
// same answer whoever filled them. Notification observers are held weakly and go with their
// owners.
void resetSharedState()
{
    // No finger down, no focus, no keyboard.
    sf::UITouchDispatcher::shared().cancelAll();
    sf::UIResponder::clearFirstResponder();
    sf::UIKeyboard::shared()->reset();

    auto& loop = sf::RunLoop::main();
    // Queued work runs once before the loop is cleared and put back on the real clock. The hooks
    // are emptied so no callback from a finished test can fire.
    loop.runPending();
    loop.reset();
    loop.useManualClock(false);
    loop.setActivityHook({});
    loop.setWakeHook({});

    sf::AlertCenter::shared().reset();
    sf::AlertCenter::shared().setChangeHandler({});
    sf::ProgressHUD::shared().reset();
    sf::ProgressHUD::shared().setChangeHandler({});
    sf::UIApplication::sharedApplication().reset();
    sf::UINavigationBar::appearance() = {};
    sf::UITabBar::appearance() = {};
    // Each test starts with a 375 by 667 point screen at scale 2; makeAppWindow sizes its window
    // from these bounds.
    sf::UIScreen::mainScreen().setBounds({ 0, 0, 375, 667 });
    sf::UIScreen::mainScreen().setScale(2);

    sf::WebImageCache::shared().clearMemory();
    sf::ImageDecodeQueue::shared().setDecoder({});

    sf::UIPasteboard::generalPasteboard().useSystemClipboard({});
    sf::UIPasteboard::generalPasteboard().setString("");
    sf::ShareSheet::shared().setAppKey("");
    sf::ShareSheet::shared().resetContents();
    sf::AnalyticsService::shared().reset();
    sf::FeedbackService::shared().reset();
    sf::PushService::shared().reset();

    // nullopt puts the clock back on real time and leaves the device with no position.
    sf::Date::setNowForTesting(std::nullopt);
    sf::LocationManager::setDevicePosition(std::nullopt);
    sf::UIImagePickerController::setPhotoLibraryDirectory("");
    sf::FirstFrameGate::open();
    sf::setWriteObserver({});
    Settings::current() = launchSettings();
    AppStudentRecord::current().appStudentDic = sf::Value();
}

class SharedStateReset : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        // The folder first: nothing reset may write into the last test's, which is gone.
        makeDataDirectory();
        resetSharedState();
        if (auto& service = standinSlot()) {
            service->reset();
            service->clearRequests();
        }
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        test_environment::drain();
        resetSharedState();
        removeDataDirectory();
    }
    void OnTestProgramEnd(const testing::UnitTest&) override { standinSlot().reset(); }
};

} // namespace

namespace test_environment {

void install()
{
    launchSettings();
    // Google Test takes ownership of the appended listener.
    testing::UnitTest::GetInstance()->listeners().Append(new SharedStateReset);
}

const std::string& dataDirectory()
{
    return currentDataDirectory();
}

StandinProcess& standin()
{
    // A failed start is kept with port 0 and not retried; later tests get the same instance.
    auto& service = standinSlot();
    if (!service)
        service = std::make_unique<StandinProcess>();
    return *service;
}

void drain()
{
    ScreenContext::runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, kDrainSeconds);
    // The decode queue answers in order: once a job queued now has answered, none is left.
    auto done = std::make_shared<bool>(false);
    // The job's decoder returns null and does no work. The flag is shared, so the completion
    // callback stays valid even if runUntil gives up first.
    sf::ImageDecodeQueue::shared().run([] { return nullptr; }, [done](auto) { *done = true; });
    ScreenContext::runUntil([done] { return *done; }, kDrainSeconds);
}

} // namespace test_environment

bool AppTest::runUntil(const std::function<bool()>& condition, double seconds)
{
    // Runs the main loop in real time, as ScreenContext does.
    return ScreenContext::runUntil(condition, seconds);
}

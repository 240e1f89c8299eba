#include "support/TestEnvironment.h"

#include <filesystem>
#include <random>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/DataDirectory.h"
#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "support/ScreenContext.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIResponder.h"

namespace {

// The keyboard is one view for the whole process: a test that leaves it up would hand the
// next one a keyboard that is already shown, in a root view that no longer exists.
void resetInput()
{
    sf::UIResponder::clearFirstResponder();
    sf::UIKeyboard::shared()->reset();
}

} // namespace

void AppTest::SetUp()
{
    static std::mt19937 random(std::random_device {}());
    m_dataDir = (std::filesystem::temp_directory_path() / ("schoolfit-test-" + std::to_string(random()))).string();
    std::filesystem::create_directories(m_dataDir);
    sf::setDataDirectory(m_dataDir);
    sf::RunLoop::main().useManualClock(false);
    resetInput();
    sf::AlertCenter::shared().reset();
    sf::ProgressHUD::shared().reset();
}

void AppTest::TearDown()
{
    // Let transfers that are still under way deliver, so no completion outlives the test.
    runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 15);
    resetInput();
    sf::RunLoop::main().runPending();
    sf::RunLoop::main().reset();
    sf::AlertCenter::shared().reset();
    sf::ProgressHUD::shared().reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dataDir, ignored);
}

bool AppTest::runUntil(const std::function<bool()>& condition, double seconds)
{
    return ScreenContext::runUntil(condition, seconds);
}

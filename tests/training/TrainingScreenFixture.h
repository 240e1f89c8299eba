#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "support/RedrawWatch.h"
#include "support/ScreenHosting.h"
#include "support/ServiceRequests.h"
#include "support/ServiceTest.h"
#include "ui/AlertCenter.h"
#include "ui/OverlayHost.h"
#include "ui/ProgressHUD.h"
#include "ui/UIKeyboard.h"
#include "ui/UINavigationBar.h"
#include "ui/UINavigationController.h"
#include "ui/UIRenderer.h"
#include "ui/UIScreen.h"
#include "ui/UITouchDispatcher.h"
#include "ui/UIWindow.h"
#include "ui/host/TouchSynthesizer.h"
#include "ui/host/ViewFinder.h"

namespace training_test {

// Counts the posts of one notification while alive.
struct PostCounter {
    int posts { 0 };
    static std::shared_ptr<PostCounter> observe(const std::string& name)
    {
        auto counter = std::make_shared<PostCounter>();
        sf::NotificationCenter::defaultCenter().addObserver<PostCounter>(
            counter, name, [](PostCounter& self, const sf::Notification&) { ++self.posts; });
        return counter;
    }
};

// A shown window whose root navigation controller hosts the training screens, signed in as
// parent 1001 with the child 31 selected and the catalogue cached. The clock is manual:
// replies arrive through settle(), animations and timers move only by advance().
class TrainingScreenTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        sf::RunLoop::main().useManualClock(true);
        resetShared();
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
        sf::UserDefaults::standard().setObject("3", "grade");
        cacheCatalogue();
        screen_hosting::applyAppBarLook();

        window = screen_hosting::makeAppWindow();
        redraw = std::make_unique<RedrawWatch>(window);
        opener = std::make_shared<sf::UIViewController>();
        navigation = std::make_shared<sf::UINavigationController>(opener);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        resetShared();
        if (redraw)
            redraw->expectNoStalePixels();
        redraw.reset();
        window.reset();
        navigation.reset();
        opener.reset();
        screen_hosting::clearAppLook();
        ServiceTest::TearDown();
        sf::RunLoop::main().useManualClock(false);
    }

    static void resetShared() { screen_hosting::reset(); }

    static void cacheCatalogue()
    {
        NetworkService::postRequestWithURL(
            "get_sport_item_resource", sf::Value(), sf::Value(),
            [](const sf::Value& reply) { PreHelper::ChangeDicToDateAndSave(reply["VisitorResult"], "get_sport_item_resource"); },
            [] {});
        settle();
    }

    static void advance(double seconds)
    {
        sf::RunLoop::main().advance(seconds);
        RedrawWatch::expectNoStalePixelsNow();
    }
    static void finishAnimations() { advance(1.0); }

    void push(const std::shared_ptr<sf::UIViewController>& screen)
    {
        navigation->pushViewController(screen, true);
        settle();
        finishAnimations();
        window->layoutIfNeeded();
    }

    sf::UIViewController* topScreen() const { return navigation->topViewController(); }

    // A finger on the frontmost view showing the text.
    bool tapText(const std::string& text)
    {
        std::string error;
        if (!screen_hosting::tapText(window, text, error)) {
            ADD_FAILURE() << text << ": " << error;
            return false;
        }
        return true;
    }
    void tapView(const sf::UIView& view) { screen_hosting::tapView(window, view); }
    void holdView(const sf::UIView& view, double seconds) { screen_hosting::holdView(window, view, seconds); }

    // The requests of one command the service received, oldest first.
    static std::vector<sf::Value> requestsOf(const std::string& command)
    {
        return requestValuesNamed(service().requests(), command);
    }

    bool writeScreenshot(const std::string& name)
    {
        sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 2);
        return screen_hosting::writeScreenshot(*window, renderer, name);
    }

    std::shared_ptr<sf::UIWindow> window;
    // The window's partial frames, compared with full redraws at every advance and at the end.
    std::unique_ptr<RedrawWatch> redraw;
    std::shared_ptr<sf::UIViewController> opener;
    std::shared_ptr<sf::UINavigationController> navigation;
};

} // namespace training_test

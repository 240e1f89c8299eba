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
#include "ui/host/TouchSynthesizer.h"
#include "ui/host/ViewFinder.h"
#include "network/NetworkService.h"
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
        auto& bar = sf::UINavigationBar::appearance();
        bar.translucent = false;
        bar.barTintColor = PreHelper::colorWithHexString("43d8de");
        bar.tintColor = sf::UIColor::whiteColor();
        bar.titleTextAttributes.foregroundColor = sf::UIColor::whiteColor();

        window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        window->setBackgroundColor(sf::UIColor::whiteColor());
        window->addOverlayView(sf::OverlayHost::makeOverlayView(window->bounds()));
        opener = std::make_shared<sf::UIViewController>();
        navigation = std::make_shared<sf::UINavigationController>(opener);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void TearDown() override
    {
        resetShared();
        window.reset();
        navigation.reset();
        opener.reset();
        sf::UINavigationBar::appearance() = {};
        sf::AlertCenter::shared().setChangeHandler({});
        sf::ProgressHUD::shared().setChangeHandler({});
        ServiceTest::TearDown();
        sf::RunLoop::main().useManualClock(false);
    }

    static void resetShared()
    {
        sf::UITouchDispatcher::shared().cancelAll();
        sf::UIResponder::clearFirstResponder();
        sf::UIKeyboard::shared()->reset();
    }

    static void cacheCatalogue()
    {
        NetworkService::postRequestWithURL(
            "get_sport_item_resource", sf::Value(), sf::Value(),
            [](const sf::Value& reply) { PreHelper::ChangeDicToDateAndSave(reply["VisitorResult"], "get_sport_item_resource"); },
            [] {});
        settle();
    }

    static void advance(double seconds) { sf::RunLoop::main().advance(seconds); }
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
        window->layoutIfNeeded();
        std::string error;
        auto match = sf::ViewFinder(window).findTouchable(text, error);
        if (!match) {
            ADD_FAILURE() << text << ": " << error;
            return false;
        }
        sf::TouchSynthesizer(window).tap(match->point);
        return true;
    }
    void tapView(const sf::UIView& view)
    {
        window->layoutIfNeeded();
        sf::TouchSynthesizer(window).tap(view.convertPointToView(view.bounds().center(), window.get()));
    }
    void holdView(const sf::UIView& view, double seconds)
    {
        window->layoutIfNeeded();
        sf::TouchSynthesizer(window).hold(view.convertPointToView(view.bounds().center(), window.get()), seconds);
    }

    // The requests of one command the service received, oldest first.
    static std::vector<sf::Value> requestsOf(const std::string& command)
    {
        std::vector<sf::Value> found;
        sf::Value received = sf::Value::parseJson(service().requests().dump());
        for (std::size_t i = 0; i < received.count(); ++i)
            if (received.at(i)["command"].string() == command)
                found.push_back(received.at(i)["params"]);
        return found;
    }

    bool writeScreenshot(const std::string& name)
    {
        window->layoutIfNeeded();
        sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 2);
        renderer.render(*window);
        return renderer.writePNG(std::string(SCHOOLFIT_BINARY_DIR) + "/" + name);
    }

    std::shared_ptr<sf::UIWindow> window;
    std::shared_ptr<sf::UIViewController> opener;
    std::shared_ptr<sf::UINavigationController> navigation;
};

} // namespace training_test

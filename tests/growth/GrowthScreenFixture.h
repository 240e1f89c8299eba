#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/RedrawWatch.h"
#include "support/ScreenHosting.h"
#include "support/ServiceRequests.h"
#include "support/ServiceTest.h"
#include "ui/ProgressHUD.h"
#include "ui/UINavigationBar.h"
#include "ui/UINavigationController.h"
#include "ui/UIRenderer.h"
#include "ui/UIScreen.h"
#include "ui/UITouchDispatcher.h"
#include "ui/UIWindow.h"
#include "ui/host/TouchSynthesizer.h"
#include "ui/host/ViewFinder.h"

// A shown window on the manual clock, signed in as the demo parent (child 31), talking to the
// stand-in service. Screens are hosted in a navigation controller and driven with the finder
// and touch synthesizer of the headless driver.
class GrowthScreenTest : public ServiceTest {
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        sf::RunLoop::main().useManualClock(true);
        sf::UITouchDispatcher::shared().cancelAll();
        // As the app sets it: screens start under an opaque bar.
        sf::UINavigationBar::appearance().translucent = false;
        sf::UserDefaults::standard().setObject("1001", "uid");
        sf::UserDefaults::standard().setObject("31", "student_id");
        window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        redraw = std::make_unique<RedrawWatch>(window);
        window->setBackgroundColor(sf::UIColor::whiteColor());
    }
    void TearDown() override
    {
        sf::UITouchDispatcher::shared().cancelAll();
        if (redraw)
            redraw->expectNoStalePixels();
        redraw.reset();
        window.reset();
        navigation.reset();
        sf::UINavigationBar::appearance() = {};
        ServiceTest::TearDown();
        sf::RunLoop::main().useManualClock(false);
    }

    void host(const std::shared_ptr<sf::UIViewController>& screen)
    {
        navigation = std::make_shared<sf::UINavigationController>(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    // Replies delivered, animations and pushes finished, layout done.
    void settleAll()
    {
        settle();
        advance(1);
        window->layoutIfNeeded();
    }
    static void advance(double seconds)
    {
        sf::RunLoop::main().advance(seconds);
        RedrawWatch::expectNoStalePixelsNow();
    }

    // A tap on the view showing the text, as the driver's "tap" does.
    void tapText(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(screen_hosting::tapText(window, text, error)) << error;
    }
    // A tap at the centre of a view (for image-only buttons).
    void tapView(const sf::UIView& view) { screen_hosting::tapView(window, view); }

    // The parameters of the requests of a command the service received, oldest first.
    static std::vector<nlohmann::json> requestsNamed(const std::string& command)
    {
        return ::requestsNamed(service().requests(), command);
    }

    static const sf::ProgressHUD& hud() { return sf::ProgressHUD::shared(); }

    std::shared_ptr<sf::UIWindow> window;
    // The window's partial frames, compared with full redraws at every advance and at the end.
    std::unique_ptr<RedrawWatch> redraw;
    std::shared_ptr<sf::UINavigationController> navigation;
};

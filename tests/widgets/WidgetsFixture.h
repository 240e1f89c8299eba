#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper.h"
#include "foundation/RunLoop.h"
#include "support/RedrawWatch.h"
#include "support/ScreenHosting.h"
#include "support/TestEnvironment.h"
#include "ui/AlertCenter.h"
#include "ui/OverlayHost.h"
#include "ui/UIKeyboard.h"
#include "ui/UINavigationBar.h"
#include "ui/UINavigationController.h"
#include "ui/UIRenderer.h"
#include "ui/UIScreen.h"
#include "ui/UITouchDispatcher.h"
#include "ui/UIWindow.h"
#include "ui/host/TouchSynthesizer.h"
#include "ui/host/ViewFinder.h"

namespace widgets_test {

// A shown window with the app's bar look whose root screen sits in a navigation controller,
// on the run loop's manual clock. Touches go through the finder and the synthesizer.
class WidgetsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        sf::RunLoop::main().useManualClock(true);
        resetShared();
        screen_hosting::applyAppBarLook();
        window = screen_hosting::makeAppWindow();
        redraw = std::make_unique<RedrawWatch>(window);
        opener = std::make_shared<sf::UIViewController>();
        opener->view()->setBackgroundColor(sf::UIColor::whiteColor());
        navigation = std::make_shared<sf::UINavigationController>(opener);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        resetShared();
        navigation.reset();
        opener.reset();
        if (redraw)
            redraw->expectNoStalePixels();
        redraw.reset();
        window.reset();
        sf::UINavigationBar::appearance() = {};
        sf::AlertCenter::shared().reset();
        AppTest::TearDown();
        sf::RunLoop::main().useManualClock(false);
    }
    static void resetShared() { screen_hosting::reset(); }

    static void advance(double seconds)
    {
        sf::RunLoop::main().advance(seconds);
        RedrawWatch::expectNoStalePixelsNow();
    }

    // A finger on the frontmost view showing the text.
    bool tapText(const std::string& text)
    {
        std::string error;
        bool tapped = screen_hosting::tapText(window, text, error);
        EXPECT_TRUE(tapped) << text << ": " << error;
        return tapped;
    }
    void tapAt(sf::CGPoint point) { sf::TouchSynthesizer(window).tap(point); }

    bool writeScreenshot(const std::string& name)
    {
        lastRender = std::make_unique<sf::UIRenderer>(sf::UIScreen::mainScreen().bounds().size, 2);
        return screen_hosting::writeScreenshot(*window, *lastRender, name);
    }
    sf::UIColor colorAt(sf::CGPoint point) const { return lastRender->colorAt(point); }

    std::shared_ptr<sf::UIWindow> window;
    // The window's partial frames, compared with full redraws at every advance and at the end.
    std::unique_ptr<RedrawWatch> redraw;
    std::shared_ptr<sf::UIViewController> opener;
    std::shared_ptr<sf::UINavigationController> navigation;
    std::unique_ptr<sf::UIRenderer> lastRender;
};

} // namespace widgets_test

#pragma once

#include <memory>
#include <string>

#include "foundation/RunLoop.h"
#include "support/ManualClock.h"
#include "support/RedrawWatch.h"
#include "support/ScreenContext.h"
#include "support/ScreenHosting.h"
#include "support/ServiceTest.h"
#include "support/TestEnvironment.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

// A phone window with the app's bar look and overlay on the manual clock, its partial frames
// watched, and a context to drive it. show() puts a screen at its root. Replies arrive through
// settle(), animations and timers move only by advance().
template <typename Base>
class ScreenTestOn : public OnManualClock<Base> {
protected:
    using OnManualClock<Base>::advance;

    void SetUp() override
    {
        OnManualClock<Base>::SetUp();
        screen_hosting::applyAppBarLook();
        window = screen_hosting::makeAppWindow();
        redraw = std::make_unique<RedrawWatch>(window);
        ctx.setRoot(window);
    }
    void TearDown() override
    {
        if (redraw)
            redraw->expectNoStalePixels();
        redraw.reset();
        ctx.setRoot(nullptr);
        window.reset();
        OnManualClock<Base>::TearDown();
    }

    void show(std::shared_ptr<sf::UIViewController> root)
    {
        window->setRootViewController(std::move(root));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }

    // Long enough for a presentation, a dismissal or a shake to finish.
    static void finishAnimations() { advance(1.0); }

    // Renders the window at scale 2 into the binary folder; the drawing stays for colour probes.
    bool writeScreenshot(const std::string& name)
    {
        lastRender = std::make_unique<sf::UIRenderer>(sf::UIScreen::mainScreen().bounds().size, 2);
        return screen_hosting::writeScreenshot(*window, *lastRender, name);
    }
    sf::UIColor colorAt(sf::CGPoint point) const { return lastRender->colorAt(point); }

    std::shared_ptr<sf::UIWindow> window;
    // Compared with a full redraw at every advance and at the end of the test.
    std::unique_ptr<RedrawWatch> redraw;
    ScreenContext ctx;
    std::unique_ptr<sf::UIRenderer> lastRender;
};

// A screen test whose app talks to the stand-in service.
using ServiceScreenTest = ScreenTestOn<ServiceTest>;
// A screen test without a service.
using LocalScreenTest = ScreenTestOn<AppTest>;

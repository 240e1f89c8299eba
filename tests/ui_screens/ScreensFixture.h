#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "support/ManualClock.h"
#include "support/RedrawWatch.h"
#include "support/ScreenContext.h"
#include "ui/controllers/UIApplication.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITabBar.h"
#include "ui/controllers/UITabBarController.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/controllers/UIWindow.h"

namespace sf::test {

// A screen that writes its life-cycle calls into a shared log as "<name> <call>".
class LoggingController : public UIViewController {
public:
    LoggingController(std::string name, std::shared_ptr<std::vector<std::string>> log)
        : m_name(std::move(name))
        , m_log(std::move(log))
    {
        setTitle(m_name);
    }
    void viewDidLoad() override { m_log->push_back(m_name + " load"); }
    void viewWillAppear(bool) override { m_log->push_back(m_name + " willAppear"); }
    void viewDidAppear(bool) override { m_log->push_back(m_name + " didAppear"); }
    void viewWillDisappear(bool) override { m_log->push_back(m_name + " willDisappear"); }
    void viewDidDisappear(bool) override { m_log->push_back(m_name + " didDisappear"); }

private:
    std::string m_name;
    std::shared_ptr<std::vector<std::string>> m_log;
};

// A manual clock and a shown window for every screens test.
class ScreensFixture : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        window = std::make_shared<UIWindow>();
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
    }

    std::shared_ptr<LoggingController> screen(const std::string& name)
    {
        return std::make_shared<LoggingController>(name, log);
    }
    // The log so far, emptied.
    std::vector<std::string> take()
    {
        auto entries = *log;
        log->clear();
        return entries;
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<UIWindow> window;
    // The window's partial frames, compared with full redraws at every advance and at the end.
    std::unique_ptr<RedrawWatch> redraw;
    ScreenContext ctx;
};

using Log = std::vector<std::string>;

} // namespace sf::test

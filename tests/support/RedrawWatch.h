#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "ui/driver/RedrawCheck.h"
#include "ui/view/UIView.h"

// The window's partial frames for a screen test: whenever the run loop ran something, a frame
// draws what was marked, as the window would. expectNoStalePixels() compares that drawing with
// a full redraw, so a view that changed its drawing without marking it fails the test.
class RedrawWatch {
public:
    explicit RedrawWatch(const std::shared_ptr<sf::UIView>& root)
        : m_root(root)
        , m_check(2)
    {
        sf::RunLoop::main().setActivityHook([this] {
            if (auto shown = m_root.lock())
                m_check.frame(*shown);
        });
        current() = this;
    }
    ~RedrawWatch()
    {
        sf::RunLoop::main().setActivityHook({});
        if (current() == this)
            current() = nullptr;
    }
    RedrawWatch(const RedrawWatch&) = delete;
    RedrawWatch& operator=(const RedrawWatch&) = delete;

    void expectNoStalePixels()
    {
        if (auto shown = m_root.lock()) {
            EXPECT_EQ(m_check.verify(*shown), "");
        }
    }
    // For the fixtures' static helpers: checks the watch of the running test, if it has one.
    static void expectNoStalePixelsNow()
    {
        if (current())
            current()->expectNoStalePixels();
    }

private:
    static RedrawWatch*& current()
    {
        static RedrawWatch* watch = nullptr;
        return watch;
    }

    std::weak_ptr<sf::UIView> m_root;
    sf::RedrawCheck m_check;
};

#pragma once

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "support/ManualClock.h"
#include "support/ScreenContext.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/input/UIKeyboard.h"
#include "ui/view/UIResponder.h"
#include "ui/view/UIView.h"

namespace sf::test {

// A manual clock for every UI test.
class UIFixture : public ManualClockTest {
protected:
    // One finger through the screen context: down, optional moves, up.
    static void tap(const std::shared_ptr<UIView>& root, CGPoint p) { ScreenContext(root).tapAt(p); }
    static void drag(const std::shared_ptr<UIView>& root, CGPoint from, CGPoint to, int steps = 5, double seconds = 0.1)
    {
        ScreenContext(root).drag(from, to, steps, seconds);
    }
};

// A view that records the touch messages it receives and optionally passes them on.
class RecordingView : public UIView {
public:
    using UIView::UIView;
    std::vector<std::string> log;
    bool passOn { false };
    void touchesBegan(const UITouchSet& t, UIEvent* e) override
    {
        note("began", [&] { UIView::touchesBegan(t, e); });
    }
    void touchesMoved(const UITouchSet& t, UIEvent* e) override
    {
        note("moved", [&] { UIView::touchesMoved(t, e); });
    }
    void touchesEnded(const UITouchSet& t, UIEvent* e) override
    {
        note("ended", [&] { UIView::touchesEnded(t, e); });
    }
    void touchesCancelled(const UITouchSet& t, UIEvent* e) override
    {
        note("cancelled", [&] { UIView::touchesCancelled(t, e); });
    }

private:
    // The base's handling is a qualified call: a pointer to the member would dispatch back here.
    template <typename F>
    void note(const char* what, F passToBase)
    {
        log.emplace_back(what);
        if (passOn)
            passToBase();
    }
};

} // namespace sf::test

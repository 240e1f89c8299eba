#pragma once

#include <gtest/gtest.h>

#include "foundation/RunLoop.h"
#include "support/ScreenContext.h"

// The run loop's clock for a test that moves time itself: timers, deferred calls and
// animations go on only by advance(). Base is the fixture below it (testing::Test, AppTest,
// ServiceTest); the test environment puts the real clock back after the test.
template <typename Base = testing::Test>
class OnManualClock : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        sf::RunLoop::main().useManualClock(true);
    }

    // Moves the clock, firing what falls due; then the running test's redraw watch, if any, looks.
    static void advance(double seconds) { ScreenContext::advance(seconds); }
};

// A test on the manual clock alone.
using ManualClockTest = OnManualClock<>;

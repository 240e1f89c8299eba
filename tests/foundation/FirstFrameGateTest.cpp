// Background work held back for the first frame waits while the gate is closed and goes on
// once it opens; nothing outside the app host ever waits.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/FirstFrameGate.h"

using sf::FirstFrameGate;

// The test environment leaves the gate open after each test, as every other test expects it.
using FirstFrameGateTest = ::testing::Test;

TEST_F(FirstFrameGateTest, OpenByDefaultSoNothingWaits)
{
    EXPECT_TRUE(FirstFrameGate::isOpen());
    FirstFrameGate::wait();
}

TEST_F(FirstFrameGateTest, OpeningReleasesEveryWaitingThread)
{
    FirstFrameGate::close();
    ASSERT_FALSE(FirstFrameGate::isOpen());
    std::atomic<int> released { 0 };
    std::thread first([&] {
        FirstFrameGate::wait();
        ++released;
    });
    std::thread second([&] {
        FirstFrameGate::wait();
        ++released;
    });
    EXPECT_EQ(released.load(), 0);
    FirstFrameGate::open();
    first.join();
    second.join();
    EXPECT_EQ(released.load(), 2);
    // Opening again, or waiting once open, neither blocks nor closes it.
    FirstFrameGate::open();
    FirstFrameGate::wait();
    EXPECT_TRUE(FirstFrameGate::isOpen());
}

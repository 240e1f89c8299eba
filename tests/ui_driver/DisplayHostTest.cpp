// The window's choices that need no display: its scale and how long its loop sleeps.
#include <gtest/gtest.h>

#include "ui/host/DisplayHost.h"

using sf::DisplayHost;

TEST(DisplayHostChoices, TheLargestScaleWhoseWindowFitsTheUsableArea)
{
    struct Case {
        double width, height, scale;
    };
    const Case cases[] = { { 1920, 1400, 2 }, { 1920, 1334, 2 }, { 1920, 1333, 1 }, { 1280, 870, 1 },
        { 749, 2000, 1 }, { 300, 500, 1 } };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayHost::fittingScale({ 375, 667 }, { c.width, c.height }), c.scale) << c.width << "x" << c.height;
}

TEST(DisplayHostChoices, AnIdleLoopSleepsUntilItsNextTimerAndAnAnimatingOneAFrameAtMost)
{
    const double frame = DisplayHost::animationFrameSeconds;
    struct Case {
        double untilWork;
        bool animating;
        double wait;
    };
    const Case cases[] = { { -1, false, -1 }, { 0.02, false, 0.02 }, { 5, false, 5 }, { 0, false, 0 },
        { -1, true, frame }, { 5, true, frame }, { 0.004, true, 0.004 } };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayHost::waitSeconds(c.untilWork, c.animating), c.wait) << c.untilWork << " " << c.animating;
}

// The window's choices that need no display: its scale and how long its loop sleeps.
#include <gtest/gtest.h>

#include "ui/window/DesktopInput.h"
#include "ui/window/DisplayHost.h"
#include "ui/window/WindowViewport.h"

using sf::DisplayHost;
using sf::PixelRect;
using sf::WindowViewport;

TEST(DisplayHostChoices, TheLargestScaleWhoseWindowFitsTheUsableArea)
{
    struct Case {
        double width, height, scale;
    };
    // Steps of 0.05 up to 2; a 1366 x 768 screen takes 1.15 (768 pixels high).
    const Case cases[] = { { 1920, 1400, 2 }, { 1920, 1334, 2 }, { 1920, 1333, 1.95 }, { 1366, 768, 1.15 },
        { 1366, 767, 1.1 }, { 1280, 870, 1.3 }, { 749, 2000, 1.95 }, { 300, 500, 0.7 }, { 100, 100, 0.5 } };
    for (const Case& c : cases)
        EXPECT_NEAR(DisplayHost::fittingScale({ 375, 667 }, { c.width, c.height }), c.scale, 1e-9) << c.width << "x" << c.height;
}

TEST(DisplayHostChoices, TheWindowAndItsFrameFitTheUsableAreaBelowPanels)
{
    struct Case {
        const char* what;
        PixelRect usable;
        DisplayHost::Frame frame;
        double givenScale;
        double scale;
        PixelRect window;
        bool fits;
    };
    const Case cases[] = {
        // No manager: the window alone fills the height.
        { "bare 1366x768", { 0, 0, 1366, 768 }, {}, 0, 1.15, { 467, 0, 432, 768 }, true },
        // A 20-pixel title bar and 1-pixel borders leave 747 rows: scale 1.1, 734 pixels high.
        { "title bar 1366x768", { 0, 0, 1366, 768 }, { 20, 1, 1, 1 }, 0, 1.1, { 476, 26, 413, 734 }, true },
        { "title bar 1920x1080", { 0, 0, 1920, 1080 }, { 20, 1, 1, 1 }, 0, 1.55, { 669, 32, 582, 1034 }, true },
        // A panel above: the frame starts below it.
        { "panel", { 0, 30, 1366, 738 }, { 20, 1, 1, 1 }, 0, 1.05, { 486, 58, 394, 701 }, true },
        // A given scale is kept; when it does not fit, the frame's top stays on screen.
        { "given 1", { 0, 0, 1366, 768 }, { 20, 1, 1, 1 }, 1, 1, { 495, 60, 375, 667 }, true },
        { "given 2 too large", { 0, 0, 1366, 768 }, { 20, 1, 1, 1 }, 2, 2, { 308, 20, 750, 1334 }, false },
        // Above 2 the window stays at 2 pixels a point and shows the drawing shrunk.
        { "given 3", { 0, 0, 2000, 1600 }, {}, 3, 3, { 625, 133, 750, 1334 }, true },
    };
    for (const Case& c : cases) {
        auto placement = DisplayHost::place({ 375, 667 }, c.givenScale, c.usable, c.frame);
        EXPECT_NEAR(placement.scale, c.scale, 1e-9) << c.what;
        EXPECT_EQ(placement.window, c.window) << c.what << ": " << placement.window.x << "," << placement.window.y << " "
                                              << placement.window.width << "x" << placement.window.height;
        EXPECT_EQ(placement.fits, c.fits) << c.what;
    }
}

TEST(DisplayHostChoices, AWindowOfAnotherSizeShowsTheDrawingScaledAndCentredAndMapsThePointer)
{
    // The window's own size: pixel for pixel, pointer at the scale.
    auto same = WindowViewport::fit(750, 1334, 750, 1334);
    EXPECT_TRUE(same.pixelForPixel());
    EXPECT_EQ(same.pointAt(100, 200, 2).x, 50);
    EXPECT_EQ(same.pointAt(100, 200, 2).y, 100);
    // A tiling manager's wide tile: the height rules, black bars left and right.
    auto wide = WindowViewport::fit(432, 768, 1362, 728);
    EXPECT_FALSE(wide.pixelForPixel());
    EXPECT_EQ(wide.shown, (PixelRect { 476, 0, 410, 728 }));
    auto corner = wide.pointAt(wide.shown.x + wide.shown.width, wide.shown.y + wide.shown.height, 432.0 / 375);
    EXPECT_NEAR(corner.x, 375, 0.5);
    EXPECT_NEAR(corner.y, 667, 0.5);
    // A tall one: the width rules.
    auto tall = WindowViewport::fit(750, 1334, 375, 1000);
    EXPECT_EQ(tall.shown.width, 375);
    EXPECT_EQ(tall.shown.x, 0);
    EXPECT_GT(tall.shown.y, 0);
    // Nothing to show maps nothing rather than dividing by zero.
    EXPECT_TRUE(WindowViewport::fit(750, 1334, 0, 0).shown.isEmpty());
    EXPECT_EQ(WindowViewport::fit(750, 1334, 0, 0).pointAt(10, 10, 2).x, 0);
}

TEST(DisplayHostChoices, OnlyDriversThatShowAWindowCountAsADisplay)
{
    for (const char* driver : { "x11", "wayland" })
        EXPECT_TRUE(DisplayHost::isRealVideoDriver(driver)) << driver;
    for (const char* driver : { "offscreen", "dummy", "evdev", "", static_cast<const char*>(nullptr) })
        EXPECT_FALSE(DisplayHost::isRealVideoDriver(driver)) << (driver ? driver : "null");
}

TEST(DisplayHostChoices, KeysAndWheelMeanWhatTheyDoOnADesktop)
{
    using Key = sf::KeyboardRouter::Key;
    struct Case {
        SDL_Keycode key;
        Uint16 modifiers;
        std::optional<Key> routed;
    };
    const Case cases[] = { { SDLK_LEFT, 0, Key::Left }, { SDLK_RIGHT, 0, Key::Right }, { SDLK_HOME, 0, Key::Home },
        { SDLK_END, 0, Key::End }, { SDLK_DELETE, 0, Key::Delete }, { SDLK_BACKSPACE, 0, Key::Backspace },
        { SDLK_KP_ENTER, 0, Key::Return }, { SDLK_ESCAPE, 0, Key::Escape }, { SDLK_a, KMOD_LCTRL, Key::SelectAll },
        { SDLK_c, KMOD_RCTRL, Key::Copy }, { SDLK_x, KMOD_LCTRL, Key::Cut }, { SDLK_v, KMOD_LCTRL, Key::Paste },
        // Plain letters type through text input; Ctrl with other letters does nothing here.
        { SDLK_a, 0, std::nullopt }, { SDLK_v, 0, std::nullopt }, { SDLK_z, KMOD_LCTRL, std::nullopt } };
    for (const Case& c : cases)
        EXPECT_EQ(sf::DesktopInput::routedKey(c.key, c.modifiers), c.routed) << c.key << " " << c.modifiers;

    SDL_MouseWheelEvent wheel {};
    wheel.mouseX = 200;
    wheel.mouseY = 100;
    wheel.preciseY = 1; // one notch away from the user: content further up
    auto up = sf::DesktopInput::wheelEvent(wheel, 2, 0);
    EXPECT_EQ(up.location, (sf::CGPoint { 100, 50 }));
    EXPECT_EQ(up.deltaY, -sf::UIWheelEvent::kNotchPoints);
    EXPECT_FALSE(up.shift);
    wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.preciseY = 0;
    wheel.preciseX = 0.5;
    auto flipped = sf::DesktopInput::wheelEvent(wheel, 1, KMOD_LSHIFT);
    EXPECT_EQ(flipped.deltaX, -sf::UIWheelEvent::kNotchPoints / 2);
    EXPECT_TRUE(flipped.shift);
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

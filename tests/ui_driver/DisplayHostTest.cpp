// The window's choices that need no display: its scale and how long its loop sleeps.
#include <gtest/gtest.h>

#include "ui/window/DesktopInput.h"
#include "ui/window/DisplayHost.h"

using sf::DisplayHost;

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

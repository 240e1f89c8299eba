/*
 * Checks the wave view's animation state, its timer and the alpha of what it draws, each test
 * starting from a fresh view and a clock that moves only through advance. Drawings are read back
 * either through UIRenderer in points or through Canvas, a raw cairo surface read in pixels.
 * Expected alphas come from the three stacked 0.04 layers, so a point under one, two or three wave
 * fills has a known alpha.
 */
#include <gtest/gtest.h>

#include <cairo.h>
#include <cmath>
#include <cstdint>

#include "DialProbe.h"
#include "foundation/RunLoop.h"
#include "training/WaterWaveView.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/CGContext.h"

using namespace dial_probe;
using sf::UIColor;

namespace {

class WaveView : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        // The view is created before each test body runs, so its timer is already scheduled when
        // TimerDoesNotKeepAReleasedViewAlive counts the run loop's timers.
        wave = WaterWaveView::initWithWaterWaveColor(UIColor::grayColor());
    }
    std::shared_ptr<WaterWaveView> wave;
};

// The alpha of one, two and three layers of 0.04 over one another.
constexpr double oneLayer = 0.04;
// Each layer lets 0.96 of what lies below show through, so two layers give 1 - 0.9216 = 0.0784 and
// three give 1 - 0.884736 = 0.115264.
constexpr double twoLayers = 1 - 0.96 * 0.96;
constexpr double threeLayers = 1 - 0.96 * 0.96 * 0.96;

// Pixel alphas of a drawing into a fresh 375 x 400 surface at scale 2.
struct Canvas {
    // 750 x 800 pixels is the 375 x 400 point area at the scale of 2 set in the constructor.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 800);
    cairo_t* cr = cairo_create(surface);
    sf::CGContext context { cr };
    Canvas() { cairo_scale(cr, 2, 2); }
    ~Canvas()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Takes pixel coordinates, so point (270, 1) is pixel (540, 2); the flush makes pending cairo
    // drawing reach memory before it is read.
    int alphaAt(int px, int py)
    {
        cairo_surface_flush(surface);
        auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface)
            + py * cairo_image_surface_get_stride(surface));
        // ARGB32 keeps each pixel as a native 32-bit word with alpha in the top byte, hence the
        // shift by 24.
        return static_cast<int>(row[px] >> 24);
    }
};

} // namespace

TEST_F(WaveView, StartsAnimatingWhenCreated)
{
    EXPECT_DOUBLE_EQ(wave->paraA(), 0.8);
    EXPECT_DOUBLE_EQ(wave->paraB(), 0);
    EXPECT_FALSE(wave->reverse());
    EXPECT_DOUBLE_EQ(wave->startY(), 0);
    EXPECT_TRUE(wave->frame().isEmpty());
    EXPECT_TRUE(wave->backgroundColor().isClear());
    EXPECT_TRUE(wave->isAnimating());

    // Fifty steps a second (the margin keeps the fiftieth from falling just past the second).
    advance(1.01);
    // Fifty steps of 0.03 give 1.5.
    EXPECT_NEAR(wave->paraB(), 50 * 0.03, 1e-9);
    EXPECT_TRUE(wave->needsDisplay());

    wave->setFrame({ 0, 80, 375, 667 });
    wave->layoutIfNeeded();
    // startY is half the frame height, 667 / 2 = 333.5; the frame's y origin of 80 plays no part.
    EXPECT_DOUBLE_EQ(wave->startY(), 333.5);
}

TEST_F(WaveView, HeightSwingsBetweenOneAndThreeTenths)
{
    // Counts createWaveMotion calls until reverse flips; the cap of 1000 makes a direction that
    // never turns fail instead of hang.
    auto stepsUntilTurn = [&] {
        bool before = wave->reverse();
        int steps = 0;
        while (wave->reverse() == before && steps < 1000) {
            wave->createWaveMotion();
            ++steps;
        }
        return steps;
    };
    EXPECT_EQ(stepsUntilTurn(), 20);
    EXPECT_NEAR(wave->paraA(), 1, 1e-9);
    // The 20 steps from 0.8 to 1 mean 0.01 per step, so 70 steps cover 1 down to 0.3 and back.
    EXPECT_EQ(stepsUntilTurn(), 70);
    EXPECT_NEAR(wave->paraA(), 0.3, 1e-9);
    EXPECT_EQ(stepsUntilTurn(), 70);
    // paraB keeps rising by 0.03 in both directions: 20 + 70 + 70 = 160 steps.
    EXPECT_NEAR(wave->paraB(), 160 * 0.03, 1e-9);
}

TEST_F(WaveView, LeavingTheWindowStopsTheTimer)
{
    auto window = std::make_shared<sf::UIWindow>(sf::CGRect { 0, 0, 375, 667 });
    window->addSubview(wave);
    EXPECT_TRUE(wave->isAnimating());

    wave->removeFromSuperview();
    EXPECT_FALSE(wave->isAnimating());
    // With the timer stopped, paraB must stay put through 0.2 seconds of clock.
    double b = wave->paraB();
    advance(0.2);
    EXPECT_DOUBLE_EQ(wave->paraB(), b);

    window->addSubview(wave);
    EXPECT_TRUE(wave->isAnimating());
    advance(0.1);
    EXPECT_GT(wave->paraB(), b);
}

TEST_F(WaveView, TimerDoesNotKeepAReleasedViewAlive)
{
    std::weak_ptr<WaterWaveView> weak = wave;
    ASSERT_EQ(sf::RunLoop::main().scheduledTimerCount(), 1u);
    wave.reset();
    EXPECT_TRUE(weak.expired());
    // The run loop is expected to drop the timer once the clock moves past the release, without
    // the timer having kept the view alive.
    advance(0.1);
    EXPECT_EQ(sf::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(WaveView, LayersFillBelowTheirWaveLines)
{
    // startY 200; at x = 90 the lines lie 36 and 12 points below it, at x = 270 as far above.
    wave->setFrame({ 0, 0, 375, 400 });
    sf::UIRenderer renderer({ 375, 400 }, 2);
    renderer.render(*wave);
    struct Case {
        double x, y, alpha;
    };
    // With startY 200, at x = 90 the lines lie at 212 and 236, so y 194 is above both, 224 between
    // and 260 below; at x = 270 they lie at 164 and 188. At x = 0 they cross startY, so 199 is
    // clear and 201 full. The 0.006 margin covers edge smoothing and 8-bit rounding.
    const Case cases[] = { { 90, 194, 0 }, { 90, 224, twoLayers }, { 90, 260, threeLayers }, { 90, 399, threeLayers },
        { 270, 150, 0 }, { 270, 176, oneLayer }, { 270, 194, threeLayers }, { 0, 199, 0 },
        { 0, 201, threeLayers } };
    for (const auto& c : cases)
        EXPECT_NEAR(renderer.colorAt({ c.x, c.y }).alpha(), c.alpha, 0.006) << c.x << "," << c.y;
}

TEST_F(WaveView, WavesSpanTheMainScreenWidth)
{
    auto root = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, 600, 400 });
    root->addSubview(wave);
    sf::UIRenderer renderer({ 600, 400 }, 2);

    // The fill reaches x = 300 beyond this 200-point frame but stops before 380, and a 600-point
    // frame does not carry it past 500, so the drawn width does not follow the frame.
    wave->setFrame({ 0, 0, 200, 400 });
    renderer.render(*root);
    EXPECT_NEAR(renderer.colorAt({ 300, 390 }).alpha(), threeLayers, 0.006);
    EXPECT_TRUE(renderer.colorAt({ 380, 390 }).isClear());

    wave->setFrame({ 0, 0, 600, 400 });
    renderer.render(*root);
    EXPECT_NEAR(renderer.colorAt({ 370, 390 }).alpha(), threeLayers, 0.006);
    EXPECT_TRUE(renderer.colorAt({ 500, 390 }).isClear());
}

TEST_F(WaveView, BeforeLayoutTheWavesLieAlongTheTop)
{
    // Without layout startY stays 0; pixel rows 2 and 48 are points 1 and 24.
    Canvas canvas;
    wave->drawRect(canvas.context, { 0, 0, 375, 400 });
    // x = 270: the lines lie above the top edge, so the top row is under all three layers;
    // x = 90: they lie 12 and 36 points down.
    EXPECT_NEAR(canvas.alphaAt(540, 2), threeLayers * 255, 1.5);
    EXPECT_EQ(canvas.alphaAt(180, 2), 0);
    EXPECT_NEAR(canvas.alphaAt(180, 48), twoLayers * 255, 1.5);
}

TEST_F(WaveView, FillingTheCommonPartOnceMatchesThreeFullLayers)
{
    for (auto [a, b] : { std::pair { 0.8, 0.0 }, { 1.0, 1.7 }, { 0.3, 12.34 }, { 0.55, 100.0 } }) {
        wave->setFrame({ 0, 0, 375, 400 });
        wave->layoutIfNeeded();
        wave->setParaA(a);
        wave->setParaB(b);
        const sf::CGRect rect { 0, 0, 375, 400 };
        Canvas fast, full;
        // drawRect's single drawing is compared with the three layers drawn one by one with (3a,
        // b), (a, 3b) and (a, b); sampling every third row and seventh column, they may differ by
        // at most 2 of 255 alpha levels.
        wave->drawRect(fast.context, rect);
        wave->drawWaterWaveWithColor(full.context, UIColor::grayColor(), 0.04, 3 * a, b, rect);
        wave->drawWaterWaveWithColor(full.context, UIColor::grayColor(), 0.04, a, 3 * b, rect);
        wave->drawWaterWaveWithColor(full.context, UIColor::grayColor(), 0.04, a, b, rect);
        int worst = 0;
        for (int y = 0; y < 800; y += 3)
            for (int x = 0; x < 750; x += 7)
                worst = std::max(worst, std::abs(fast.alphaAt(x, y) - full.alphaAt(x, y)));
        EXPECT_LE(worst, 2) << a << "/" << b;
    }
}

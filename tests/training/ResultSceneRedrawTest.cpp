// The result-entry scene redraws only the wave's band and the needle, pixel for pixel as a full redraw.
#include <gtest/gtest.h>

#include "DialProbe.h"
#include "support/SurfaceDiff.h"
#include "training/DashboardView.h"
#include "training/WaterWaveView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

using namespace dial_probe;

namespace {

// Counts drawRect calls, so a test can tell whether a view lying outside the damaged area was
// painted again.
class Counting : public sf::UIView {
public:
    using UIView::UIView;
    int draws { 0 };
    void drawRect(sf::CGContext&, const sf::CGRect&) override { ++draws; }
};

// Two renderers of the same size and scale keep separate surfaces. partial repaints only what
// changed, through renderIfNeeded, and full repaints the whole tree through render, so comparing
// their pixels checks the partial redraw.
class ResultSceneRedraw : public ManualClockTest {
protected:
    void SetUp() override
    {
        ManualClockTest::SetUp();
        root->setBackgroundColor(sf::UIColor::whiteColor());
        wave->setFrame({ 0, 80, size.width, size.height });
        root->addSubview(dial);
        root->addSubview(wave);
        // still is added last, so it sits on top of the wave as a 10-point square near the
        // bottom-left corner.
        root->addSubview(still);
    }

    sf::test::SurfaceDiff frame()
    {
        // The partial pass runs first so that it takes up the damage left by the last change; the
        // full pass then gives the reference image.
        partial.renderIfNeeded(*root);
        full.render(*root);
        return sf::test::SurfaceDiff::between(partial.surface(), full.surface());
    }
    double damagedShare() const
    {
        // The divisor is the screen's area in points times 4, the square of the renderers' scale
        // of 2, so the damage counts as a share of the scaled surface; 0.2 allows a fifth of it.
        return double(partial.lastDamage().area()) / double(size.width * size.height * 4);
    }

    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    std::shared_ptr<sf::UIView> root = std::make_shared<sf::UIView>(sf::CGRect { { 0, 0 }, size });
    std::shared_ptr<DashboardView> dial = DashboardView::initWithFrame({ 15, 50, size.width - 30, size.width - 30 }, 1);
    std::shared_ptr<WaterWaveView> wave = WaterWaveView::initWithWaterWaveColor(sf::UIColor::grayColor());
    std::shared_ptr<Counting> still = std::make_shared<Counting>(sf::CGRect { 5, size.height - 15, 10, 10 });
    sf::UIRenderer partial { size, 2 };
    sf::UIRenderer full { size, 2 };
};

} // namespace

TEST_F(ResultSceneRedraw, WaveStepsRedrawTheirBandAlone)
{
    // The first frame paints everything on both surfaces, so later partial passes start from a
    // matching image.
    frame();
    // Long enough for the waves to rise to the top and turn back down.
    for (int tick = 0; tick < 160; ++tick) {
        wave->createWaveMotion();
        // Every tenth tick compares the whole surface. The other ticks only run the partial pass
        // and check that the still view was not drawn again, and the damage bound is checked on
        // every tick.
        if (tick % 10 == 0) {
            auto diff = frame();
            ASSERT_EQ(diff.differing, 0) << "tick " << tick << ": " << diff.where();
        } else {
            int drawn = still->draws;
            partial.renderIfNeeded(*root);
            EXPECT_EQ(still->draws, drawn) << "a still view elsewhere is not drawn again";
        }
        EXPECT_LT(damagedShare(), 0.2) << "tick " << tick;
    }
}

TEST_F(ResultSceneRedraw, NeedleTurnsRedrawItsDiscAlone)
{
    frame();
    for (float angle : { 10.0f, 80.0f, 135.0f, 200.0f, 270.0f, 300.0f, 0.0f }) {
        dial->updatPointerforTagAng(angle);
        auto diff = frame();
        EXPECT_EQ(diff.differing, 0) << "angle " << angle << ": " << diff.where();
    }
    dial->updatPointer(5);
    partial.renderIfNeeded(*root);
    EXPECT_LT(damagedShare(), 0.2);
    // The count is still 1 after all the turns above, so the dial's still layer was painted once
    // and reused for each needle move.
    EXPECT_EQ(dial->staticRenderCount(), 1) << "the still part of the dial is kept";

    // Changing the level labels touches more than the needle, and the partial pass must still
    // match the full one.
    dial->setLevelArr(sf::Value::array({ "差", "中", "良", "优" }));
    auto diff = frame();
    EXPECT_EQ(diff.differing, 0) << diff.where();
}

TEST_F(ResultSceneRedraw, WaveStepsAtAFractionalScaleRedrawPixelForPixel)
{
    // At 1.1 the points between the wave's samples and the damage's edges fall between pixels.
    sf::UIRenderer partialAtScale { size, 1.1 };
    sf::UIRenderer fullAtScale { size, 1.1 };
    // A full first pass at the fractional scale; after it, partialAtScale repaints only damage,
    // and every eighth tick is checked against a fresh full render.
    partialAtScale.render(*root);
    for (int tick = 0; tick < 40; ++tick) {
        wave->createWaveMotion();
        partialAtScale.renderIfNeeded(*root);
        if (tick % 8 == 0) {
            fullAtScale.render(*root);
            auto diff = sf::test::SurfaceDiff::between(partialAtScale.surface(), fullAtScale.surface());
            ASSERT_EQ(diff.differing, 0) << "tick " << tick << ": " << diff.where();
        }
    }
}

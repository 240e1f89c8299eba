#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "DialProbe.h"
#include "ResultTables.h"
#include "training/DashboardView.h"
#include "training/ResultValueModel.h"
#include "training/WaterWaveView.h"
#include "ui/graphics/UIScreen.h"

using namespace dial_probe;
using sf::CGPoint;
using sf::UIColor;
using sf::Value;

namespace {

// The 345-point dial: inner ring 89.5 (line 4), second ring 70.25 (line 12), discs 22.875 and
// 15.25, progress arc 88.5 (line 6), needle 91.5 long, hub 7.625.
class DialPointer : public DialFixture<DashboardView> {
protected:
    void renderAt(float angle)
    {
        dial->updatPointerforTagAng(angle);
        renderer.render(*dial);
    }
};

} // namespace

TEST_F(DialPointer, InnerRingsAndDiscs)
{
    renderAt(0);
    const UIColor grey = hex(0xededed);
    EXPECT_TRUE(isNear(at(89.5, 0), grey));
    EXPECT_TRUE(isNear(at(70.25, 0), grey));
    EXPECT_TRUE(isNear(at(70.25 + 5, 200), grey));
    EXPECT_TRUE(isNear(at(19, 0), grey));
    EXPECT_TRUE(isNear(at(11, 0), hex(0x43d8de)));
    EXPECT_TRUE(isNear(at(4, 0), hex(0x4dc7cc)));
    // Between the rings, and the gap at the bottom.
    EXPECT_TRUE(at(80, 0).isClear());
    EXPECT_TRUE(at(50, 0).isClear());
    EXPECT_TRUE(at(89.5, 90).isClear());
    EXPECT_TRUE(at(70.25, 90).isClear());
}

TEST_F(DialPointer, ProgressArcTakesTheColourOfTheBandHoldingTheAngle)
{
    struct Case {
        float angle;
        double probeSweep;
        unsigned color;
    };
    const Case cases[] = {
        { 45, 22, 0xfccc5e }, // a band's start belongs to it
        { 44.9f, 22, 0xff7e78 },
        { 160, 80, 0x55b7f6 },
        { 270, 200, 0x55b7f6 }, // matches no band: the last band's colour
        { 720, 315, 0x55b7f6 }, // past a whole turn: a full circle, through the gap
        { -45, 225, 0x55b7f6 }, // clockwise the long way round from the start
        { 0, 2, 0xededed }, // an empty arc leaves the inner ring
        { 45, 60, 0xededed }, // past the arc's end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        renderAt(c.angle);
        EXPECT_TRUE(isNear(at(88.5, 135 + c.probeSweep), hex(c.color)));
    }
    renderAt(-45);
    EXPECT_TRUE(at(88.5, 100).isClear());

    auto bare = DashboardView::initWithFrame({ 0, 0, side, side }, 99);
    bare->updatPointerforTagAng(100);
    renderer.render(*bare);
    EXPECT_TRUE(isNear(at(88.5, 185), hex(0x43d8de)));
}

TEST_F(DialPointer, NeedlePointsAtTheSweepAngle)
{
    const UIColor needle = hex(0x43d8de);
    renderAt(135);
    EXPECT_TRUE(isNear(at(50, 270), needle));
    EXPECT_TRUE(at(50, 135).isClear());

    renderAt(0);
    EXPECT_TRUE(isNear(at(50, 135), needle));
    EXPECT_TRUE(at(50, 270).isClear());

    // Not clamped: past the end of the sweep.
    renderAt(300);
    EXPECT_TRUE(isNear(at(50, 75), needle));

    dial->updatPointer(-30);
    EXPECT_FLOAT_EQ(dial->angle(), 270);
    EXPECT_TRUE(dial->needsDisplay());
}

TEST_F(DialPointer, AnglesThatAreNotFiniteDrawNoNeedle)
{
    for (float angle : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
             -std::numeric_limits<float>::infinity(), 1e30f, -1e30f }) {
        renderAt(angle);
        EXPECT_TRUE(isNear(at(70.25, 0), hex(0xededed))) << angle;
    }
    renderAt(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(at(50, 135).isClear());
    EXPECT_TRUE(isNear(at(4, 0), hex(0x43d8de))) << "no hub over the centre disc";
}

TEST_F(DialPointer, ArraysChangedInPlaceShowAfterARedraw)
{
    renderAt(10);
    renderAt(20);
    EXPECT_EQ(dial->staticRenderCount(), 1) << "turning the needle keeps the still part";

    EXPECT_TRUE(inkAround(renderer, onRay(centre, 121.5, 189), 6).isEmpty());

    dial->rangColorArr()[0] = UIColor::redColor();
    Value labels = dial->showVuleArr();
    labels.removeAt(0);
    dial->setNeedsDisplay();
    renderer.render(*dial);
    EXPECT_EQ(dial->staticRenderCount(), 2);
    EXPECT_TRUE(isNear(at(144.5, 146), UIColor::redColor()));
    // Six labels now spread evenly: the second lands at 135 + 54.
    EXPECT_FALSE(inkAround(renderer, onRay(centre, 121.5, 189), 6).isEmpty());
}

TEST_F(DialPointer, BandsWithoutColoursOrWordsStillDraw)
{
    dial->setRangArr(Value::array({ Value::array({ "0", "90" }), "bad", Value::array({ "90", "270" }) }));
    dial->setRangColorArr({ UIColor::redColor() });
    dial->setLevelArr(Value());
    dial->setShowVuleArr(Value::array({ Value::dictionary(), Value::null(), "1e300" }));
    dial->setSpaceCont(0);
    renderAt(200);
    EXPECT_TRUE(isNear(at(144.5, 150), UIColor::redColor()));
    EXPECT_TRUE(at(144.5, 300).isClear());
    EXPECT_TRUE(isNear(at(88.5, 300), hex(0x43d8de)));
}

// Renders of the result-entry layout for a person to look at: the placeholder dial, and a
// graded table with the needle at 100 degrees under the wave backdrop.
TEST_F(DialPointer, WritesRendersOfTheResultEntryLayout)
{
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    auto root = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, screen.width, screen.height });
    root->setBackgroundColor(UIColor::whiteColor());
    auto placeholder = DashboardView::initWithFrame({ 15, 50, screen.width - 30, screen.width - 30 }, 1);
    root->addSubview(placeholder);
    sf::UIRenderer screenRenderer(screen, 2);
    screenRenderer.render(*root);
    EXPECT_TRUE(screenRenderer.writePNG(renderPath("dial_placeholder.png")));

    ResultValueModel model(ResultValueModel::Variant::Graded, "5");
    model.loadTable(result_tables::gradedTable({ { "60", "20" }, { "70", "30" }, { "80", "25" }, { "90", "25" } }), Value());
    placeholder->setRangArr(model.rangArr());
    placeholder->setRangColorArr(model.rangColorArr());
    placeholder->setShowVuleArr(model.showVuleArr());
    placeholder->setLevelArr(Value::array({ "不及格", "及格", "良好", "优秀" }));
    placeholder->updatPointerforTagAng(100);
    auto wave = WaterWaveView::initWithWaterWaveColor(UIColor::grayColor());
    wave->setFrame({ 0, 80, screen.width, screen.height });
    root->addSubview(wave);
    screenRenderer.render(*root);
    EXPECT_TRUE(screenRenderer.writePNG(renderPath("dial_graded_wave.png")));

    // The needle at 100 lies in the second band, [54, 135]: the progress arc is yellow.
    CGPoint c { 15 + placeholder->bounds().width() / 2, 50 + placeholder->bounds().height() / 2 };
    EXPECT_TRUE(isNear(screenRenderer.colorAt(onRay(c, 88.5, 135 + 50)), hex(0xfccc5e), 0.08));
}

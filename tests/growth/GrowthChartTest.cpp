// What the growth charts draw from a reply: ticks, scale, bands, lines and markers, dates,
// legend, scrolling, and replies that must never reach the drawing as nonsense.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "foundation/RunLoop.h"
#include "growth/HeightView.h"
#include "growth/PointButtonView.h"
#include "growth/WeightView.h"
#include "support/ManualClock.h"
#include "support/ScreenContext.h"
#include "support/TestEnvironment.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/CGGeometryText.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIRenderer.h"

using sf::Value;

namespace {

// One chart row, all as text: the date, the average that feeds the first line, and the score that
// feeds the child's line.
Value row(const char* ds, const char* avg, const char* score)
{
    return Value::dictionary({ { "ds", ds }, { "avg", avg }, { "score", score } });
}

// The decoded form of an accepted "get_child_xeight" reply.
Value reply(Value ticks, Value rows)
{
    // Puts the ticks under "y" and the rows under "x" inside VisitorResult with result "0", the
    // shape xeightReplied accepts.
    return Value::dictionary({ { "VisitorResult",
        Value::dictionary({ { "result", "0" }, { "msg", "" }, { "y", std::move(ticks) }, { "x", std::move(rows) } }) } });
}

Value ticks(std::initializer_list<const char*> texts)
{
    Value list = Value::array();
    for (const char* text : texts)
        list.append(text);
    return list;
}

// Builds count identical rows dated 12-01 with average 123. The score parameter lets a case feed
// bad values to the child's line only.
Value rows(std::size_t count, const char* score = "125")
{
    Value list = Value::array();
    for (std::size_t i = 0; i < count; ++i)
        list.append(row("12-01", "123", score));
    return list;
}

bool near(const sf::UIColor& a, const sf::UIColor& b)
{
    // Compares only the colour channels, each within 0.03, so antialiasing and rounding in the
    // rendered pixel do not fail a check. Alpha is ignored.
    return std::abs(a.red() - b.red()) < 0.03 && std::abs(a.green() - b.green()) < 0.03 && std::abs(a.blue() - b.blue()) < 0.03;
}

} // namespace

// Each test gets a white, screen-sized window as the context root on the manual clock. TearDown
// detaches the root before it releases the window.
class GrowthChart : public OnManualClock<AppTest> {
protected:
    void SetUp() override
    {
        OnManualClock::SetUp();
        window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        window->setBackgroundColor(sf::UIColor::whiteColor());
        window->makeKeyAndVisible();
        ctx.setRoot(window);
    }
    void TearDown() override
    {
        ctx.setRoot(nullptr);
        window.reset();
        OnManualClock::TearDown();
    }

    // A chart at the window's top left, without its own request, fed a reply.
    template <typename Chart>
    std::shared_ptr<Chart> chartWith(const Value& decoded)
    {
        // The chart takes the screen's width and a fixed height of 323. It is added to the window
        // before the reply arrives, so everything the reply builds lives in the window hierarchy.
        auto chart = std::make_shared<Chart>(sf::CGRect { 0, 0, sf::UIScreen::mainScreen().bounds().size.width, 323 });
        chart->setBackgroundColor(sf::UIColor::whiteColor());
        window->addSubview(chart);
        chart->xeightReplied(decoded);
        return chart;
    }

    // Ten rows on a 320-point screen: the plot scrolls sideways under the fixed axis.
    std::shared_ptr<HeightView> tenRowsOnANarrowScreen()
    {
        // The main screen is shrunk first, and a new window is built at that size, because
        // chartWith reads the screen bounds for the chart's width. The previous window is replaced
        // as the root.
        sf::UIScreen::mainScreen().setBounds({ 0, 0, 320, 568 });
        window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        ctx.setRoot(window);
        auto chart = chartWith<HeightView>(reply(ticks({ "120", "125", "130" }), rows(10)));
        render();
        return chart;
    }

    sf::UIRenderer& render()
    {
        window->layoutIfNeeded();
        // Layout runs first so frames are final. A new renderer at the current screen size and
        // scale 2 replaces the previous one on each call.
        renderer = std::make_unique<sf::UIRenderer>(sf::UIScreen::mainScreen().bounds().size, 2);
        renderer->render(*window);
        return *renderer;
    }

    std::vector<PointButtonView*> markers(const LineController& line) const
    {
        // Markers are the PointButtonView views found within the line controller, in the order the
        // context returns them.
        return ctx.within(line).all<PointButtonView>();
    }

    std::shared_ptr<sf::UIWindow> window;
    ScreenContext ctx;
    // Held by the fixture so that the reference render() returns stays valid until the next render
    // call.
    std::unique_ptr<sf::UIRenderer> renderer;
};

TEST_F(GrowthChart, ExtraTopTickFollowsTheKindOfChart)
{
    struct Case {
        bool height;
        Value y;
        std::vector<std::string> expected;
    };
    // Three ticks gain a fourth, one step above the last: the step is exact for weight and taken
    // from whole numbers for height. With one or two ticks the list is left as it is.
    const Case cases[] = {
        { true, ticks({ "120", "125", "130" }), { "120", "125", "130", "135" } },
        { false, ticks({ "20", "22.5", "25" }), { "20", "22.5", "25", "27.5" } },
        // Whole numbers for height: 2 x 130 - 125.
        { true, ticks({ "120.5", "125.7", "130.9" }), { "120.5", "125.7", "130.9", "135" } },
        { true, ticks({ "120", "125" }), { "120", "125" } },
        { false, ticks({ "20" }), { "20" } },
    };
    for (const auto& c : cases) {
        std::shared_ptr<GrowthChartView> chart;
        if (c.height)
            chart = chartWith<HeightView>(reply(c.y, rows(3)));
        else
            chart = chartWith<WeightView>(reply(c.y, rows(3)));
        std::vector<std::string> got;
        // verticalAxisArr holds the ticks the chart will draw, including the added one, and
        // description gives each of them as text.
        for (std::size_t i = 0; i < chart->verticalAxisArr.count(); ++i)
            got.push_back(chart->verticalAxisArr[i].description());
        EXPECT_EQ(got, c.expected) << c.y.toJson();
        // Removing each chart means the next case starts with only the window's other content.
        chart->removeFromSuperview();
    }
}

TEST_F(GrowthChart, ValuesAndRowsLieWhereTheScaleSays)
{
    // The 10-01 row has no average and the 11-01 row has no score. The child's last point
    // therefore comes from the 12-01 score, 127.5.
    Value data = Value::array({ row("10-01", "-1", "124"), row("11-01", "126", "-1"), row("12-01", "128", "127.5") });
    auto chart = chartWith<HeightView>(reply(ticks({ "120", "125", "130" }), data));
    sf::UIRenderer& drawn = render();

    ASSERT_TRUE(chart->scale());
    // With ticks 120 to 135 over a plot 163 points high, 127.5 is 7.5 of the 15-point span above
    // 120. So y = 163 − 163 × 7.5 / 15 = 81.5.
    EXPECT_DOUBLE_EQ(*chart->scale()->y(127.5), 81.5);
    ASSERT_EQ(chart->lines().size(), 2u);
    const LineController& regional = *chart->lines()[0];
    const LineController& child = *chart->lines()[1];
    // Rows with -1 leave their point out.
    ASSERT_EQ(child.points().count(), 2u);
    ASSERT_EQ(regional.points().count(), 2u);
    // Points are stored as text and read back with CGPointFromString. x = 92.5 is the centre of
    // the third row at 37 points per row: 2 × 37 + 18.5.
    sf::CGPoint last = sf::CGPointFromString(child.points()[1].string());
    EXPECT_DOUBLE_EQ(last.x, 92.5);
    EXPECT_DOUBLE_EQ(last.y, 81.5);

    // The markers are placed by the drawing pass, centred on their points.
    auto childMarkers = markers(child);
    ASSERT_EQ(childMarkers.size(), 2u);
    EXPECT_EQ(childMarkers[1]->frame(), (sf::CGRect { 92.5 - 14, 81.5 - 14, 28, 28 }));
    EXPECT_EQ(childMarkers[1]->tag(), 601);
    EXPECT_EQ(childMarkers[1]->vuleLb()->text(), "127.5");
    EXPECT_EQ(childMarkers[1]->vuleLb()->frame(), PointButtonView::kLabelAbove);
    auto regionalMarkers = markers(regional);
    ASSERT_EQ(regionalMarkers.size(), 2u);
    EXPECT_EQ(regionalMarkers[1]->vuleLb()->text(), "128.0");
    EXPECT_EQ(regionalMarkers[1]->vuleLb()->frame(), PointButtonView::kLabelBelow);

    // The child's dot is drawn at the plot's (92.5, 81.5), over the regional line.
    const sf::CGPoint dot { 50 + 92.5, 89 + 81.5 };
    // The plot's origin is at (50, 89) in the window, so the point is offset by that amount. The
    // pixel must show the child line's colour, which proves that line is drawn on top.
    EXPECT_TRUE(near(drawn.colorAt(dot), PreHelper::colorWithHexString("43d8de"))) << drawn.colorAt(dot).red();

    // A second pass strokes again but places no further markers.
    chart->setNeedsDisplay();
    render();
    EXPECT_EQ(markers(child).size(), 2u);
}

TEST_F(GrowthChart, TicksBandsDatesAndLegend)
{
    Value data = Value::array({ row("10-01", "121", "122"), row("11-01", "123", "124") });
    auto chart = chartWith<HeightView>(reply(ticks({ "120", "125", "130" }), data));
    render();

    std::vector<std::string> texts;
    for (const auto& label : chart->tickLabels())
        texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string> { "120", "125", "130", "135" }));
    // The top tick label is at y 86 and the bottom one is 163 points lower, so the labels span
    // exactly the plot's height.
    EXPECT_EQ(chart->tickLabels()[3]->frame(), (sf::CGRect { 23, 86, 29, 9 }));
    EXPECT_DOUBLE_EQ(chart->tickLabels()[0]->frame().origin.y, 86 + 163);

    // Bands top at each tick but the first, one step high less the gap.
    ASSERT_TRUE(chart->gridView());
    // Four ticks give three bands. For bandRect(1, 3), x 37 is one row width in, and the height is
    // one 5-point step out of the 15-point span scaled to 163 points (about 54.33), less the 1.5
    // gap.
    EXPECT_EQ(chart->gridView()->bandCount(), 3u);
    const sf::CGRect band = chart->gridView()->bandRect(1, 3);
    EXPECT_DOUBLE_EQ(band.origin.x, 37);
    EXPECT_DOUBLE_EQ(band.origin.y, 0);
    EXPECT_NEAR(band.size.height, 5 * 163.0 / 15 - 1.5, 1e-9);

    ASSERT_EQ(chart->dateLabels().size(), 2u);
    EXPECT_EQ(chart->dateLabels()[1]->text(), "11-01");
    EXPECT_EQ(chart->dateLabels()[1]->frame(), (sf::CGRect { 37, 0, 37, 30 }));
    // The content width of 74 is 2 rows × 37 points, and the height is the plot's 163.
    EXPECT_EQ(chart->curveView->contentSize(), (sf::CGSize { 74, 163 }));

    // Legend, read from the left: red swatch, "地区平均线", teal swatch, the child label.
    auto* childLabel = ctx.within(*chart).findAs<sf::UILabel>("孩子身高");
    auto* regionalLabel = ctx.within(*chart).findAs<sf::UILabel>("地区平均线");
    ASSERT_TRUE(childLabel && regionalLabel);
    // The legend is laid out from the right. The child label ends 25 points from the 375-wide
    // screen's edge, and the regional label ends 50 points (40 + 10) left of where the child label
    // begins, which leaves room for the teal swatch.
    EXPECT_DOUBLE_EQ(childLabel->frame().maxX(), 375 - 25);
    EXPECT_DOUBLE_EQ(childLabel->frame().origin.y, 282);
    EXPECT_DOUBLE_EQ(regionalLabel->frame().maxX(), childLabel->frame().origin.x - 40 - 10);
}

TEST_F(GrowthChart, MarkerTextsHaveOneDecimal)
{
    // markerText gives one decimal, rounding 27.46 to 27.5, and empty text reads as 0.0.
    EXPECT_EQ(LineController::markerText("128"), "128.0");
    EXPECT_EQ(LineController::markerText("27.46"), "27.5");
    EXPECT_EQ(LineController::markerText(""), "0.0");

    Value data = Value::array({ row("12-01", "27.46", "128") });
    auto chart = chartWith<WeightView>(reply(ticks({ "20", "60", "100", "140" }), data));
    render();
    EXPECT_EQ(markers(*chart->lines()[0])[0]->vuleLb()->text(), "27.5");
    EXPECT_EQ(markers(*chart->lines()[1])[0]->vuleLb()->text(), "128.0");
}

TEST_F(GrowthChart, TenRowsScrollOnANarrowScreenAndTheDatesFollow)
{
    auto chart = tenRowsOnANarrowScreen();
    ASSERT_TRUE(chart->curveView);
    // Ten rows at 37 points give 370 points of content, which is wider than the 245-point visible
    // plot. The largest offset is therefore 370 − 245 = 125.
    EXPECT_DOUBLE_EQ(chart->curveView->contentSize().width, 370);
    EXPECT_DOUBLE_EQ(chart->curveView->frame().size.width, 245);

    // A 200-point drag to the left, followed by two clock steps, must leave the offset past 100
    // but within 125. The dates strip, bottomScr, must follow it exactly.
    ctx.drag({ 250, 170 }, { -200, 0 });
    sf::RunLoop::main().advance(2);
    const double offset = chart->curveView->contentOffset().x;
    EXPECT_GT(offset, 100);
    EXPECT_LE(offset, 370 - 245);
    EXPECT_DOUBLE_EQ(chart->bottomScr->contentOffset().x, offset);
}

TEST_F(GrowthChart, TheWheelMovesTheStripSidewaysAndTheDatesFollow)
{
    auto chart = tenRowsOnANarrowScreen();
    ASSERT_TRUE(chart->curveView);
    struct Case {
        sf::CGVector delta;
        bool taken;
        double offset;
    };
    // A touchpad's sideways stroke moves it, clamped like a drag; the plain wheel is not its axis.
    const Case cases[] = { { { 60, 0 }, true, 60 }, { { 0, 80 }, false, 60 }, { { 400, 0 }, true, 125 },
        { { -30, 0 }, true, 95 } };
    // Traced in order: +60 moves the offset to 60, a vertical-only delta is refused and leaves it
    // at 60, +400 clamps at 125, and −30 brings it back to 95.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta.dx) + " " + std::to_string(c.delta.dy));
        EXPECT_EQ(ctx.turnWheel({ 250, 170 }, c.delta), c.taken);
        advance(1);
        EXPECT_DOUBLE_EQ(chart->curveView->contentOffset().x, c.offset);
        EXPECT_DOUBLE_EQ(chart->bottomScr->contentOffset().x, c.offset);
    }
}

TEST_F(GrowthChart, EmptyRepliesShowTheNoDataRuleOfEachKind)
{
    // An empty row list shows the no-data label over exactly the plot area (origin (50, 89), 300
    // by 163) and builds no curve view.
    auto height = chartWith<HeightView>(reply(ticks({ "120", "125", "130" }), Value::array()));
    ASSERT_TRUE(height->tiplb);
    EXPECT_EQ(height->tiplb->text(), "暂无数据！");
    EXPECT_EQ(height->tiplb->frame(), (sf::CGRect { 50, 89, 300, 163 }));
    EXPECT_FALSE(height->curveView);

    // Data replacing it removes the label.
    height->xeightReplied(reply(ticks({ "120", "125", "130" }), rows(2)));
    EXPECT_FALSE(height->tiplb);
    EXPECT_TRUE(height->curveView);

    // With no ticks, the weight chart adds no subviews at all, not even the no-data label.
    auto weight = chartWith<WeightView>(reply(Value::array(), rows(2)));
    EXPECT_FALSE(weight->curveView);
    EXPECT_EQ(weight->subviews().size(), 0u);
}

TEST_F(GrowthChart, BadRepliesDrawNothingWrong)
{
    Value notDictionaries = Value::array({ "x", Value::array(), Value::null() });
    Value withoutDs = Value::array({ Value::dictionary({ { "avg", "123" }, { "score", "124" } }) });
    // The 5000 ticks and, below, the 50000 rows push past the kMaxTicks and kMaxRows caps.
    Value hugeTicks = Value::array();
    for (int i = 0; i < 5000; ++i)
        hugeTicks.append(std::to_string(100 + i));
    struct Case {
        const char* name;
        Value y;
        Value x;
        bool plotted;
    };
    // plotted says whether a curve view is built. The checks after drawing apply to every case,
    // whether or not it is plotted.
    const Case cases[] = {
        { "one tick", ticks({ "120" }), rows(3), false },
        { "equal ends", ticks({ "120", "120" }), rows(3), false },
        { "falling ticks", ticks({ "130", "125", "120" }), rows(3), false },
        { "non-numeric ticks", ticks({ "a", "b", "c" }), rows(3), false },
        // The height chart's extra tick is a whole number, so these end in a finite tick.
        { "infinite tick", ticks({ "1", "2", "1e400" }), rows(3), true },
        { "span too wide", ticks({ "-1e308", "0", "1e308" }), rows(3), true },
        { "infinite last tick", ticks({ "1", "1e400" }), rows(3), false },
        { "span beyond doubles", ticks({ "-1e308", "1e308" }), rows(3), false },
        { "span too narrow", ticks({ "1", "1.0000000000000002" }), rows(3), true },
        { "non-numeric values", ticks({ "120", "125", "130" }), rows(3, "abc"), true },
        { "huge values", ticks({ "120", "125", "130" }), rows(3, "1e300"), true },
        { "rows without ds", ticks({ "120", "125", "130" }), withoutDs, true },
        { "rows that are not dictionaries", ticks({ "120", "125", "130" }), notDictionaries, true },
        { "huge lists", hugeTicks, rows(50000), true },
        { "y not a list", Value("120"), rows(3), false },
    };
    for (const auto& c : cases) {
        auto chart = chartWith<HeightView>(reply(c.y, c.x));
        // Drawn after the chart: it only shows when the context survived the chart.
        auto sentinel = std::make_shared<sf::UIView>(sf::CGRect { 360, 650, 10, 10 });
        sentinel->setBackgroundColor(sf::UIColor::greenColor());
        window->addSubview(sentinel);
        sf::UIRenderer& drawn = render();
        EXPECT_EQ(static_cast<bool>(chart->curveView), c.plotted) << c.name;
        // Row and tick counts stay within their caps; the tick limit is one above kMaxTicks to
        // allow for the added top tick.
        EXPECT_LE(chart->horizontalAxisAxisArr.count(), GrowthChartView::kMaxRows) << c.name;
        EXPECT_LE(chart->verticalAxisArr.count(), GrowthChartView::kMaxTicks + 1) << c.name;
        // The sentinel's pixel must still be green.
        EXPECT_TRUE(near(drawn.colorAt({ 365, 655 }), sf::UIColor::greenColor())) << c.name;
        for (const auto& line : chart->lines())
            for (std::size_t i = 0; i < line->points().count(); ++i) {
                sf::CGPoint p = sf::CGPointFromString(line->points()[i].string());
                // No stored point may lie further than kFarOff from the axis, even with huge or
                // infinite inputs.
                EXPECT_LE(std::abs(p.y), ChartScale::kFarOff) << c.name;
            }
        chart->removeFromSuperview();
        sentinel->removeFromSuperview();
    }
}

TEST_F(GrowthChart, RefusalsAndErrorRepliesDrawNothing)
{
    // A result of "-1" is a refusal: no curve view is built, and the reply's msg appears in the
    // shared HUD.
    Value refused = Value::dictionary({ { "VisitorResult",
        Value::dictionary({ { "result", "-1" }, { "msg", "没有数据" }, { "y", ticks({ "1", "2", "3" }) }, { "x", rows(2) } }) } });
    auto chart = chartWith<HeightView>(refused);
    EXPECT_FALSE(chart->curveView);
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "没有数据");

    // A reply without VisitorResult but with header code "500" is shown as an error HUD carrying
    // the header's msg.
    Value error = Value::dictionary({ { "header", Value::dictionary({ { "code", "500" }, { "msg", "服务器繁忙" } }) } });
    chart->xeightReplied(error);
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Error);
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "服务器繁忙");

    Value accepted = reply(ticks({ "120", "125", "130" }), rows(2));
    accepted["VisitorResult"].set("msg", "成功");
    // Dismissing takes only a spinner away; a message goes when its time has run.
    sf::RunLoop::main().advance(5);
    // Once the earlier message's time has run out, an accepted reply with a non-empty msg must
    // still leave the HUD hidden.
    chart->xeightReplied(accepted);
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible()) << "an accepted reply shows no message";
}

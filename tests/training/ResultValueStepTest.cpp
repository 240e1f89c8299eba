/*
 * Checks how ResultValueModel steps its value with the plus and minus buttons, takes over a cached
 * last value, holds the text on the return key, and looks up bands, using a fixed single-band
 * table and a fixed graded table. Each press returns a Needle, an optional angle that is empty
 * when the needle stays put. The cases show the needle moving linearly from start to end across
 * 270°: 5.4° per unit for the single band 100 to 150, and 9° per unit for the graded 60 to 90. The
 * extended range bounds the value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ResultTables.h"
#include "training/ResultValueModel.h"

using sf::Value;
using Variant = ResultValueModel::Variant;
using Needle = ResultValueModel::Needle;
using namespace result_tables;

namespace {

// Single band: 100 to 150, extended 50 to 225. Graded: 60 to 90 (records 60, 75, 90), extended 30 to 135.
ResultValueModel singleBand(const char* cached = "")
{
    ResultValueModel model(Variant::SingleBand, "2");
    model.loadTable(scaleTable({ "100", "110", "120", "130", "140", "150" }), Value(cached));
    return model;
}

// Graded models default to item "5", which shows plain numbers; items "12" and "9" show minutes
// and seconds in the tests below.
ResultValueModel graded(const char* cached = "", const char* item = "5")
{
    ResultValueModel model(Variant::Graded, item);
    model.loadTable(threeBands(), Value(cached));
    return model;
}

enum class Press { Plus,
    Minus };

Needle press(ResultValueModel& model, Press p)
{
    return p == Press::Plus ? model.addBtnAciont() : model.reduceBtnAciont();
}

// Both must be empty or both must hold an angle. ASSERT returns from the helper on a mismatch, so
// an empty optional is never dereferenced.
void expectNeedle(const Needle& actual, const Needle& expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (actual) {
        EXPECT_FLOAT_EQ(*actual, *expected);
    }
}

} // namespace

TEST(ResultValueStep, OnePressFromAStartingValue)
{
    const Needle stays = std::nullopt;
    struct Case {
        const char* name;
        Variant variant;
        const char* cached;
        Press press;
        const char* text;
        float offset;
        Needle needle;
    };
    // Single band: 100 plus 1 gives 101 and 1 × 5.4 = 5.4°, and 120 minus 1 gives 119 and 19 × 5.4
    // = 102.6°. Graded: 60 plus 1 gives 9°, and 75 minus 1 gives 14 × 9 = 126°. Values past the
    // end keep the needle. Graded values below the start send 0°, while single-band ones keep the
    // needle. From 51.5, minus gives 50.0; from 50.5, less than a step above 50, nothing moves. At
    // 224.5, plus stores 225.5 but shows 225.0.
    const Case cases[] = {
        { "single band plus inside", Variant::SingleBand, "", Press::Plus, "101.0", 101, 5.4f },
        { "single band plus at the top does nothing", Variant::SingleBand, "225", Press::Plus, "225.0", 225, stays },
        { "single band plus past the end keeps the needle", Variant::SingleBand, "150", Press::Plus, "151.0", 151, stays },
        { "single band plus caps the text, not the value", Variant::SingleBand, "224.5", Press::Plus, "225.0", 225.5f, stays },
        { "single band minus inside", Variant::SingleBand, "120", Press::Minus, "119.0", 119, 102.6f },
        { "single band minus below the start keeps the needle", Variant::SingleBand, "100", Press::Minus, "99.0", 99, stays },
        { "single band minus snaps to the bottom", Variant::SingleBand, "51.5", Press::Minus, "50.0", 50, stays },
        { "single band minus within a step of the bottom", Variant::SingleBand, "50.5", Press::Minus, "50.5", 50.5f, stays },
        { "graded plus inside", Variant::Graded, "", Press::Plus, "61.0", 61, 9 },
        { "graded plus stops at the extended top", Variant::Graded, "134.5", Press::Plus, "135.0", 135, stays },
        { "graded plus at the top does nothing", Variant::Graded, "135", Press::Plus, "135.0", 135, stays },
        { "graded minus inside", Variant::Graded, "75", Press::Minus, "74.0", 74, 126 },
        { "graded minus to the start puts the needle at 0", Variant::Graded, "61", Press::Minus, "60.0", 60, 0 },
        { "graded minus below the start", Variant::Graded, "60.5", Press::Minus, "59.5", 59.5f, 0 },
        { "graded minus stops at the extended bottom", Variant::Graded, "30.5", Press::Minus, "30.0", 30, 0 },
        { "graded minus at the bottom does nothing", Variant::Graded, "30", Press::Minus, "30.0", 30, stays },
        { "graded minus above the end keeps the needle", Variant::Graded, "100", Press::Minus, "99.0", 99, stays },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultValueModel model = c.variant == Variant::SingleBand ? singleBand(c.cached) : graded(c.cached);
        Needle needle = press(model, c.press);
        EXPECT_EQ(model.valueText(), c.text);
        EXPECT_FLOAT_EQ(model.offsetVule(), c.offset);
        expectNeedle(needle, c.needle);
    }
}

TEST(ResultValueStep, SingleBandMinusWalksDownToTheBottom)
{
    ResultValueModel model = singleBand("52");
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        model.reduceBtnAciont();
        seen.push_back(model.valueText());
    }
    // 52 steps to 51 and then 50, and a third press at the bottom leaves it at 50.
    EXPECT_EQ(seen, (std::vector<std::string> { "51.0", "50.0", "50.0" }));
}

TEST(ResultValueStep, SingleBandPlusStartsFromTheTextNotTheValue)
{
    // A cached value outside the range sets the value but not the text; plus reads the text.
    ResultValueModel model = singleBand("300");
    ASSERT_FLOAT_EQ(model.offsetVule(), 300);
    ASSERT_EQ(model.valueText(), "100");
    // The step starts from the shown 100 rather than the stored 300, so the needle lands at 1 ×
    // 5.4°.
    Needle needle = model.addBtnAciont();
    EXPECT_EQ(model.valueText(), "101.0");
    EXPECT_FLOAT_EQ(model.offsetVule(), 101);
    ASSERT_TRUE(needle);
    EXPECT_FLOAT_EQ(*needle, 5.4f);
}

TEST(ResultValueStep, GradedPlusReachesTheEndDespiteAccumulatedSteps)
{
    // A hundred steps of 0.1 land just above 10; the slack of the upper bound still lets the needle reach the end.
    ResultValueModel model(Variant::Graded, "5");
    // A range of 0 to 10 over 270° is 27° per unit, so the small excess above 10 after a hundred
    // steps puts the needle just past 270°. The test bounds that excess at 270.01.
    model.loadTable(gradedTable({ { "0", "50" }, { "10", "50" } }, "0.1"), Value());
    Needle last;
    for (int i = 0; i < 100; ++i)
        last = model.addBtnAciont();
    ASSERT_TRUE(last);
    EXPECT_GT(*last, 270.0f);
    EXPECT_LE(*last, 270.01);
    // The one-decimal text hides the accumulated error.
    EXPECT_EQ(model.valueText(), "10.0");
    // One more step leaves the sweep: the needle stays.
    EXPECT_FALSE(model.addBtnAciont());
}

TEST(ResultValueStep, TimeItemsShowMinutesAndSeconds)
{
    // For item "12", 60 plus 1 shows "01:01", while the score and cached texts keep the plain
    // "61.0". Two minus presses then reach 59, shown as "00:59".
    ResultValueModel model = graded("", "12");
    model.addBtnAciont();
    EXPECT_EQ(model.valueText(), "01:01");
    EXPECT_EQ(model.scoreText(), "61.0");
    EXPECT_EQ(model.cachedTextAfterCommit(), "61.0");
    model.reduceBtnAciont();
    model.reduceBtnAciont();
    EXPECT_EQ(model.valueText(), "00:59");
}

TEST(ResultValueStep, EqualEndsNeverSendAnAngleThatIsNotFinite)
{
    // In each model the start equals the end: a one-entry scale, a single record, or two equal
    // records. The needle's span is therefore zero.
    ResultValueModel wh(Variant::SingleBand, "2");
    wh.loadTable(scaleTable({ "100" }), Value());
    ResultValueModel sr(Variant::Graded, "5");
    sr.loadTable(gradedTable({ { "60", "100" } }), Value());
    ResultValueModel srEqual(Variant::Graded, "5");
    srEqual.loadTable(gradedTable({ { "60", "50" }, { "60", "50" } }), Value());

    for (ResultValueModel* model : { &wh, &sr, &srEqual }) {
        // loadLastSportDate also returns a Needle. It is tried with a value at the ends and one
        // away from them, before and after the presses.
        std::vector<Needle> needles { model->loadLastSportDate(Value("60")), model->loadLastSportDate(Value("100")) };
        for (int i = 0; i < 3; ++i)
            needles.push_back(model->addBtnAciont());
        for (int i = 0; i < 6; ++i)
            needles.push_back(model->reduceBtnAciont());
        needles.push_back(model->loadLastSportDate(Value("100")));
        // An empty needle passes; a present one must be a finite number.
        for (const Needle& needle : needles)
            EXPECT_TRUE(!needle || std::isfinite(*needle));
    }
}

TEST(ResultValueCache, TakingOverTheLastValue)
{
    const Needle stays = std::nullopt;
    struct Case {
        const char* name;
        Variant variant;
        const char* cached;
        const char* text;
        float offset;
        Needle needle;
        const char* score;
    };
    // With the scale 100..150, 125 lies halfway and gives 135°. On the single band, 300 leaves the
    // text at 100 but clamps the needle to 270°, and the score follows the text. On the graded
    // table, 300 lies past the extended 135, so the text and needle stay, while the score follows
    // the stored value. On the single band, 60 is below the start but above the extended 50, so it
    // shows and points to 0°.
    const Case cases[] = {
        { "single band inside", Variant::SingleBand, "125", "125.0", 125, 135, "125.0" },
        { "single band beyond the range still clamps the needle", Variant::SingleBand, "300", "100", 300, 270, "100.0" },
        { "single band below the start clamps to 0", Variant::SingleBand, "60", "60.0", 60, 0, "60.0" },
        { "single band blank changes nothing", Variant::SingleBand, "  \t ", "100", 100, stays, "100.0" },
        { "graded inside", Variant::Graded, "75", "75.0", 75, 135, "75.0" },
        { "graded between end and extended top", Variant::Graded, "100", "100.0", 100, 270, "100.0" },
        { "graded beyond the range keeps text and needle", Variant::Graded, "300", "60.0", 300, stays, "300.0" },
        { "graded blank changes nothing", Variant::Graded, "", "60.0", 60, stays, "60.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Single-band models use item "2" and graded ones item "5", as in the helpers above.
        ResultValueModel model(c.variant, c.variant == Variant::SingleBand ? "2" : "5");
        Needle needle = c.variant == Variant::SingleBand
            ? model.loadTable(scaleTable({ "100", "150" }), Value(c.cached))
            : model.loadTable(threeBands(), Value(c.cached));
        EXPECT_EQ(model.valueText(), c.text);
        EXPECT_FLOAT_EQ(model.offsetVule(), c.offset);
        expectNeedle(needle, c.needle);
        EXPECT_EQ(model.scoreText(), c.score);
    }
}

TEST(ResultValueCache, CommitTextsOfBothVariants)
{
    ResultValueModel wh = singleBand();
    EXPECT_EQ(wh.scoreText(), "100.0");
    // The single band's cached text drops the decimal, while the timed graded model keeps "75.0"
    // in both texts even as it shows "01:15".
    EXPECT_EQ(wh.cachedTextAfterCommit(), "100");

    ResultValueModel timed = graded("75", "9");
    EXPECT_EQ(timed.valueText(), "01:15");
    EXPECT_EQ(timed.scoreText(), "75.0");
    EXPECT_EQ(timed.cachedTextAfterCommit(), "75.0");

    // Before any table: the placeholder text for a single band, the zero value for a graded table.
    EXPECT_EQ(ResultValueModel(Variant::SingleBand, "2").scoreText(), "135.0");
    EXPECT_EQ(ResultValueModel(Variant::Graded, "5").scoreText(), "0.0");
}

TEST(ResultValueReturnKey, GradedHoldsTheTextToTheTable)
{
    struct Case {
        Variant variant;
        const char* cached;
        const char* item;
        const char* text;
    };
    // On the graded table the return key holds the text to 60..90: 100 becomes 90.0, 40 becomes
    // 60.0, and 70 stays. The single band keeps 200. In no case does the stored value change.
    const Case cases[] = {
        { Variant::Graded, "100", "5", "90.0" },
        { Variant::Graded, "40", "5", "60.0" },
        { Variant::Graded, "70", "5", "70.0" },
        { Variant::Graded, "70", "12", "60.0" }, // "01:10" reads as 1
        { Variant::SingleBand, "200", "2", "200.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cached);
        ResultValueModel model = c.variant == Variant::Graded ? graded(c.cached, c.item) : singleBand(c.cached);
        float offset = model.offsetVule();
        EXPECT_TRUE(model.textFieldShouldReturn());
        EXPECT_EQ(model.valueText(), c.text);
        EXPECT_FLOAT_EQ(model.offsetVule(), offset);
    }
}

TEST(ResultValueLookup, DeltaAndShareOfTheHoldingPair)
{
    ResultValueModel model(Variant::Graded, "5");
    model.loadTable(threeBands(), Value());

    // The angle is the share of the pair holding the value, taken from the pair's upper record: 60
    // lies in 60..75 with share 30, and 80 lies in 75..90 with share 50. The value 90, the last
    // record, and 10, below the first, both give 0.
    EXPECT_FLOAT_EQ(model.getrangAng(60), 30);
    EXPECT_FLOAT_EQ(model.getrangAng(80), 50);
    EXPECT_FLOAT_EQ(model.getrangAng(90), 0);
    EXPECT_FLOAT_EQ(model.getrangAng(10), 0);

    EXPECT_DOUBLE_EQ(model.getDelta(60), 2);
    EXPECT_DOUBLE_EQ(model.getDelta(61), 1);
    EXPECT_DOUBLE_EQ(model.getDelta(61.456), 1.46);
    EXPECT_DOUBLE_EQ(model.getDelta(80), 5);
    EXPECT_DOUBLE_EQ(model.getDelta(95), 0);

    ResultValueModel single(Variant::Graded, "5");
    single.loadTable(gradedTable({ { "60", "100" } }), Value());
    // With a single record no pair holds any value, so both lookups give 0.
    EXPECT_DOUBLE_EQ(single.getDelta(60), 0);
    EXPECT_FLOAT_EQ(single.getrangAng(60), 0);
}

/*
 * Checks how ResultValueModel turns a result table into its range, extended range, step, start
 * text, needle bands, colours and labels, for both the single-band and the graded variant. Each
 * test builds a model from a variant and an item text, then calls loadTable with a table from
 * ResultTables.h and a cached value text. Malformed and empty tables are also loaded and then
 * stepped, to show that the per-band arrays stay the same length and that the buttons stay idle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ResultTables.h"
#include "training/ResultValueModel.h"

using sf::Value;
using Variant = ResultValueModel::Variant;
using namespace result_tables;

namespace {

Value texts(std::initializer_list<const char*> items)
{
    Value array = Value::array();
    for (const char* item : items)
        array.append(item);
    return array;
}

// An empty cached text changes nothing, so the model keeps the table's start. Item "5" shows plain
// numbers rather than minutes and seconds.
ResultValueModel loaded(Variant variant, const Value& result, const char* cached = "", const char* item = "5")
{
    ResultValueModel model(variant, item);
    model.loadTable(result, Value(cached));
    return model;
}

std::vector<std::string> bandTexts(const ResultValueModel& model)
{
    std::vector<std::string> out;
    // Each band in rangArr is a pair of start and end angles, and their strings carry six
    // decimals, so 54° reads "54.000000".
    for (const Value& band : *model.rangArr().arrayStorage())
        out.push_back(band[0].string() + "-" + band[1].string());
    return out;
}

} // namespace

TEST(ResultValueLoad, RangesOfBothVariants)
{
    struct Case {
        const char* name;
        Variant variant;
        Value result;
        float start, end, exStart, exEnd, dx;
        const char* valueText;
    };
    // The cases put the extended start half the start's size below it and the extended end half
    // the end's size above it: 100..150 gives 50..225, -10..10 gives -15..15, and 20..101 gives
    // 10..151.5, which the graded variant rounds down to 151. The single band shows its first
    // scale text as received, and the graded variant shows its start to one decimal. A graded
    // delta of 0.5 yields a step of 0.1.
    const Case cases[] = {
        { "single band", Variant::SingleBand, scaleTable({ "100", "110", "120", "130", "140", "150" }), 100, 150, 50, 225, 1, "100" },
        { "negative start", Variant::SingleBand, scaleTable({ "-10", "0", "10" }), -10, 10, -15, 15, 1, "-10" },
        { "single band keeps the half", Variant::SingleBand, scaleTable({ "20", "101" }), 20, 101, 10, 151.5f, 1, "20" },
        { "value text as received", Variant::SingleBand, scaleTable({ "100.25", "150" }, "0.1"), 100.25f, 150, 50.125f, 225, 0.1f, "100.25" },
        { "graded", Variant::Graded, threeBands(), 60, 90, 30, 135, 1, "60.0" },
        { "graded rounds the top down", Variant::Graded, gradedTable({ { "20", "50" }, { "101", "50" } }), 20, 101, 10, 151, 1, "20.0" },
        { "graded start to one decimal", Variant::Graded, gradedTable({ { "60.04", "50" }, { "90", "50" } }), 60.04f, 90, 30.02f, 135, 1, "60.0" },
        { "other delta keeps the step", Variant::Graded, threeBands("0.5"), 60, 90, 30, 135, 0.1f, "60.0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResultValueModel model = loaded(c.variant, c.result);
        EXPECT_FLOAT_EQ(model.startVule(), c.start);
        EXPECT_FLOAT_EQ(model.endVule(), c.end);
        EXPECT_FLOAT_EQ(model.exStartVule(), c.exStart);
        EXPECT_FLOAT_EQ(model.exEndVule(), c.exEnd);
        EXPECT_FLOAT_EQ(model.dx(), c.dx);
        EXPECT_EQ(model.valueText(), c.valueText);
    }
}

TEST(ResultValueLoad, SingleBandFillsOneBandAndTheScaleLabels)
{
    ResultValueModel model = loaded(Variant::SingleBand, scaleTable({ "100", "110", "120", "130", "140", "150" }));
    // One band covers the whole 270° sweep in the table's "43d8de" colour, with one empty level.
    // The scale texts become the labels, and the start becomes the value.
    EXPECT_EQ(bandTexts(model), (std::vector<std::string> { "0.000000-270.000000" }));
    EXPECT_EQ(model.rangColorArr(), (std::vector<sf::UIColor> { sf::UIColor(0x43 / 255.0, 0xd8 / 255.0, 0xde / 255.0) }));
    EXPECT_EQ(model.levelArr(), texts({ "" }));
    EXPECT_EQ(model.showVuleArr(), texts({ "100", "110", "120", "130", "140", "150" }));
    EXPECT_FLOAT_EQ(model.offsetVule(), 100);
}

TEST(ResultValueLoad, GradedBandsFollowTheShares)
{
    ResultValueModel model = loaded(Variant::Graded, threeBands(), "", "12");
    // Each band's sweep is its share of 270°: 20% is 54°, 30% adds 81° to reach 135°, and 50% adds
    // 135° to reach 270°. Colours and levels follow the list entries in order.
    EXPECT_EQ(bandTexts(model), (std::vector<std::string> { "0.000000-54.000000", "54.000000-135.000000", "135.000000-270.000000" }));
    EXPECT_EQ(model.rangColorArr(), (std::vector<sf::UIColor> { sf::UIColor(1, 0x7e / 255.0, 0x78 / 255.0), sf::UIColor(0xfc / 255.0, 0xcc / 255.0, 0x5e / 255.0), sf::UIColor(0x6d / 255.0, 0xe5 / 255.0, 0x8e / 255.0) }));
    EXPECT_EQ(model.levelArr(), texts({ "L0", "L1", "L2" }));
    EXPECT_EQ(model.showVuleArr(), texts({ "60", "75", "90" }));
    // The start text stays plain for a time item until the first step.
    EXPECT_EQ(model.valueText(), "60.0");

    // A second table replaces the first one's arrays instead of adding to them.
    model.loadTable(gradedTable({ { "1", "100" } }), Value());
    // A single record with a share of 100 gives one band over the full sweep.
    EXPECT_EQ(bandTexts(model), (std::vector<std::string> { "0.000000-270.000000" }));
}

TEST(ResultValueLoad, SharesShortOfAHundredLeaveTheSweepOpen)
{
    ResultValueModel model = loaded(Variant::Graded, gradedTable({ { "1", "33.3" }, { "2", "33.3" } }));
    // Each 33.3% is 89.91° of 270°, printed with float rounding, so the two bands stop near
    // 179.82° rather than at 270°.
    EXPECT_EQ(bandTexts(model), (std::vector<std::string> { "0.000000-89.909996", "89.909996-179.819992" }));
}

TEST(ResultValueLoad, MalformedTablesLoadWithoutFailing)
{
    // The inputs are no value, a bare string, an empty dictionary, fields of the wrong kind, list
    // entries that are not dictionaries, and numbers beyond float range.
    const Value results[] = {
        Value(),
        Value("text"),
        Value::dictionary(),
        Value::dictionary({ { "scale", "100" }, { "oil_list", Value::dictionary() } }),
        Value::dictionary({ { "oil_list", Value::array({ "x", Value::null(), Value::array() }) } }),
        Value::dictionary({ { "oil_list", Value::array({ Value::dictionary({ { "angle", "1e300" }, { "record", "1e300" } }) }) } }),
    };
    for (Variant variant : { Variant::SingleBand, Variant::Graded }) {
        for (const Value& result : results) {
            ResultValueModel model(variant, "12");
            model.loadTable(result, Value("5"));
            model.addBtnAciont();
            model.reduceBtnAciont();
            model.textFieldShouldReturn();
            // Whatever was loaded, the colours and the levels keep one entry per band.
            EXPECT_EQ(model.rangColorArr().size(), model.rangArr().count());
            EXPECT_EQ(model.levelArr().count(), model.rangArr().count());
        }
    }
}

TEST(ResultValueLoad, EmptyGradedListLeavesTheButtonsIdle)
{
    // With no records there is nothing to step through, so neither button returns a needle angle.
    ResultValueModel model = loaded(Variant::Graded, gradedTable({}));
    EXPECT_FALSE(model.addBtnAciont());
    EXPECT_FALSE(model.reduceBtnAciont());
    EXPECT_EQ(model.valueText(), "135");
    EXPECT_FLOAT_EQ(model.offsetVule(), 0);
}

/*
 * Checks how a report row cell fills its labels from a result row and a catalogue item, and how
 * the sport item catalogue is searched. Each test builds row and item dictionaries with the
 * helpers below, passes them to one of the cell's fill methods (done, report or make-up row), then
 * reads the labels' text, background colours, frames and hidden flags. Cases that need an
 * untouched cell create a fresh one, so no earlier fill can affect what is checked. The catalogue
 * test saves a catalogue under "get_sport_item_resource" and expects the lookups by id to find its
 * entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CommonProject/Src/Helper/PreHelper+Files.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "growth/ReportRows/GradeTable.h"
#include "growth/ReportRows/ReportTableViewCell.h"
#include "growth/ReportRows/SportItemCatalogue.h"
#include "support/TestEnvironment.h"
#include "ui/graphics/UIScreen.h"

using sf::Value;

namespace {

// The width the cell lays out against: the make-up entry is expected at W - 60, and the score text
// is measured with W as its limit.
constexpr double W = 375;

// Compares on the 0–255 scale after rounding each channel, so a red of 0.7019 (178.99) matches
// 179; alpha is not compared.
bool sameColor(const sf::UIColor& color, int r, int g, int b)
{
    return std::lround(color.red() * 255) == r && std::lround(color.green() * 255) == g
        && std::lround(color.blue() * 255) == b;
}

// A catalogue item with the given id and an empty icon; the tests pick the id to reach different
// kinds of item, such as "-1", "7" and "12".
Value info(const std::string& id)
{
    return Value::dictionary({ { "item_id", id }, { "name", "跳绳" }, { "unit", "个" }, { "nb_icon", "" } });
}

// A result row; the record defaults to "88", so most tests vary only level and score.
Value row(Value level, Value score, Value record = "88")
{
    return Value::dictionary({ { "level", level }, { "score", score }, { "record", record } });
}

class ReportRows : public AppTest {
protected:
    // One cell per test, made fresh by the fixture.
    std::shared_ptr<ReportTableViewCell> cell = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
};

// A level value with the word and background colour the tag is expected to show for it.
struct LevelCase {
    Value level;
    std::string word;
    int r, g, b;
};

TEST_F(ReportRows, LevelLookupLeavesOutOfRangeLevelsOnPureRed)
{
    // A missing or empty level gets the pink background, while 5, 7 and -1 keep the same word on
    // pure red (255, 0, 0).
    const LevelCase cases[] = {
        { Value(), "不及格", 255, 179, 173 },
        { Value(""), "不及格", 255, 179, 173 },
        { Value("1"), "及格", 254, 218, 142 },
        { Value("2"), "良好", 141, 229, 168 },
        { Value("4"), "优秀", 131, 188, 241 },
        { Value("5"), "不及格", 255, 0, 0 },
        { Value("7"), "不及格", 255, 0, 0 },
        { Value("-1"), "不及格", 255, 0, 0 },
    };
    for (const auto& c : cases) {
        // A fresh cell for each case, so one level's colour cannot carry over into the next.
        auto fresh = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
        fresh->fillDoneRow(row(c.level, "60"), info("3"));
        // Failures are labelled with the level being tried.
        SCOPED_TRACE(c.level.description());
        EXPECT_EQ(fresh->resultLb->text(), c.word);
        EXPECT_TRUE(sameColor(fresh->resultLb->backgroundColor(), c.r, c.g, c.b));
    }
}

TEST_F(ReportRows, BodyMassItemTakesBodyMassWords)
{
    // Item "-1" at level 4 shows no word on the blue background; level 0, on a new cell, shows its
    // own word.
    cell->fillReportRow(row("4", "20"), info("-1"));
    EXPECT_EQ(cell->resultLb->text(), "");
    EXPECT_TRUE(sameColor(cell->resultLb->backgroundColor(), 131, 188, 241));
    auto lean = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
    lean->fillReportRow(row("0", "20"), info("-1"));
    EXPECT_EQ(lean->resultLb->text(), "偏瘦");
}

TEST_F(ReportRows, ReportRowWithBlankScoreKeepsRawRecordAndHidesTagAndScore)
{
    // A blank score hides both the tag and the score field, shows the record unchanged, and labels
    // the item as name(unit).
    cell->fillReportRow(row("2", "", "75"), info("9"));
    EXPECT_EQ(cell->sportDataLb->text(), "75");
    EXPECT_TRUE(cell->resultLb->isHidden());
    EXPECT_TRUE(cell->screLb->isHidden());
    EXPECT_EQ(cell->sportInfoLb->text(), "跳绳(个)");
}

TEST_F(ReportRows, ScoreFieldIsCentredOverTheTag)
{
    cell->fillReportRow(row("2", "88"), info("3"));
    const auto field = cell->screLb->frame();
    const auto tag = cell->resultLb->frame();
    // The field is the measured text plus 10 wide: for text 16 wide it would be 26, centred on the
    // tag's middle at y 5.
    const double text = PreHelper::CalculationLbHeightSizefor("88", sf::UIFont::systemFontOfSize(13), W).width;
    EXPECT_NEAR(field.size.width, text + 10, 0.01);
    EXPECT_NEAR(field.origin.x + field.size.width / 2, tag.origin.x + tag.size.width / 2, 0.01);
    EXPECT_EQ(field.origin.y, 5);
    EXPECT_FALSE(cell->screLb->isHidden());
}

TEST_F(ReportRows, UngradedAndTimeItems)
{
    // Item "7" is ungraded, so tag and score stay hidden on a report row and on a done row alike.
    cell->fillReportRow(row("2", "88"), info("7"));
    EXPECT_TRUE(cell->resultLb->isHidden());
    EXPECT_TRUE(cell->screLb->isHidden());

    auto done = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
    // For item "12" a score of 3600 shows as "60:00", the tag sits at y 18, the label is the name
    // alone and the line is hidden.
    done->fillDoneRow(row("2", "3600"), info("12"));
    EXPECT_EQ(done->sportDataLb->text(), "60:00");
    EXPECT_EQ(done->resultLb->frame().origin.y, 18);
    EXPECT_EQ(done->sportInfoLb->text(), "跳绳");
    EXPECT_TRUE(done->lineView->isHidden());

    auto ungradedDone = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
    ungradedDone->fillDoneRow(row("2", "30"), info("7"));
    EXPECT_TRUE(ungradedDone->resultLb->isHidden());
}

TEST_F(ReportRows, MakeUpRowOffersTheEntry)
{
    // A make-up row shows the entry at the right edge with a disclosure indicator and no tag.
    cell->fillMakeUpRow(info("3"));
    EXPECT_EQ(cell->sportDataLb->text(), "补录");
    EXPECT_EQ(cell->sportDataLb->frame().origin.x, W - 60);
    EXPECT_TRUE(cell->resultLb->isHidden());
    EXPECT_EQ(cell->accessoryType(), sf::UITableViewCellAccessoryType::DisclosureIndicator);
}

TEST_F(ReportRows, RowWithoutCatalogueItemFollowsLevelAndScoreAlone)
{
    // With no catalogue item the label is empty, but the tag and score still follow the row.
    cell->fillReportRow(row("1", "12"), Value());
    EXPECT_EQ(cell->sportInfoLb->text(), "");
    EXPECT_EQ(cell->resultLb->text(), "及格");
    EXPECT_FALSE(cell->screLb->isHidden());
}

TEST_F(ReportRows, CatalogueLookupFindsFirstOrLastEntry)
{
    // Two entries share id "3" and a non-dictionary entry lies between them, so the lookups must
    // skip it and pick by position.
    Value catalogue = Value::dictionary({ { "resource", Value::array({
                                                            Value::dictionary({ { "item_id", "3" }, { "name", "first" } }),
                                                            Value("broken"),
                                                            Value::dictionary({ { "item_id", "3" }, { "name", "last" } }),
                                                        }) } });
    PreHelper::ChangeDicToDateAndSave(catalogue, "get_sport_item_resource");
    EXPECT_EQ(SportItemCatalogue::firstItem("3")["name"].string(), "first");
    EXPECT_EQ(SportItemCatalogue::lastItem("3")["name"].string(), "last");
    // An id with no entry gives none.
    EXPECT_TRUE(SportItemCatalogue::firstItem("4").isNone());
}

} // namespace

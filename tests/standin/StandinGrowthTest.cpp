// The stand-in's growth data: chart columns with gaps in either line, an empty series, report pages.
#include <ctime>
#include <string>

#include "standin/StandinTestSupport.h"

class StandinGrowth : public StandinTest {
protected:
    // Formats the current local date as year-month-day, the form the ds member takes in these
    // requests. localtime_r fills the caller's tm instead of a shared buffer, and 16 bytes leave
    // room for the 10 characters and the terminator.
    static std::string today()
    {
        std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char text[16];
        std::strftime(text, sizeof text, "%Y-%m-%d", &local);
        return text;
    }
};

TEST_F(StandinGrowth, ChartsHaveMoreColumnsThanFitAndGapsInEitherLine)
{
    // Height (item 2) and weight (item 7) are both checked: exactly twelve x columns, at least
    // three y labels, a "-1" gap somewhere in score and another in avg, and a real score in the
    // last column.
    for (const char* item : { "2", "7" }) {
        auto chart = result("get_child_xeight", { { "uid", "1001" }, { "student_id", "31" }, { "item", item } });
        ASSERT_EQ(chart["x"].size(), 12u) << item;
        EXPECT_GE(chart["y"].size(), 3u) << item;
        int scoreGaps = 0;
        int averageGaps = 0;
        for (const auto& row : chart["x"]) {
            EXPECT_TRUE(row["ds"].is_string());
            // The json comparison yields a bool, which adds 0 or 1 to the count.
            scoreGaps += row["score"] == "-1";
            averageGaps += row["avg"] == "-1";
        }
        EXPECT_GT(scoreGaps, 0) << item;
        EXPECT_GT(averageGaps, 0) << item;
        EXPECT_NE(chart["x"].back()["score"], "-1") << "the latest value is the last column";
    }
    // Weight has a gap between two values of the child.
    auto weight = result("get_child_xeight", { { "uid", "1001" }, { "student_id", "31" }, { "item", "7" } });
    bool inner = false;
    // i runs from 1 to size minus 2, so with 12 columns it covers 1 through 10. A match is
    // therefore a gap that directly follows a value and is not the last column.
    for (std::size_t i = 1; i + 1 < weight["x"].size(); ++i)
        inner = inner || (weight["x"][i]["score"] == "-1" && weight["x"][i - 1]["score"] != "-1");
    EXPECT_TRUE(inner);

    // Child 32 has no height data, so both series come back empty.
    auto empty = result("get_child_xeight", { { "uid", "1001" }, { "student_id", "32" }, { "item", "2" } });
    EXPECT_TRUE(empty["x"].empty());
    EXPECT_TRUE(empty["y"].empty());
}

TEST_F(StandinGrowth, ARecordedHeightIsTheLatestColumn)
{
    // A value recorded for today's date becomes the last column of the chart, and index then
    // reports it as the child's height.
    auto recorded = result("record_training_item", { { "uid", "1001" }, { "student_id", "31" }, { "item", "2" }, { "score", "135.5" }, { "grade", "3" }, { "sex", "1" }, { "ds", today() } });
    ASSERT_EQ(recorded["result"], 0) << recorded.dump();
    auto chart = result("get_child_xeight", { { "uid", "1001" }, { "student_id", "31" }, { "item", "2" } });
    EXPECT_EQ(chart["x"].back()["score"], "135.5");
    auto index = result("index", { { "uid", "1001" }, { "student_id", "31" } });
    EXPECT_EQ(index["student_info"]["height"], "135.5");
}

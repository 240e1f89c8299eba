// Recording results: grading against the item's table, and where the result shows up after.
#include <chrono>
#include <ctime>

#include "standin/StandinTestSupport.h"

namespace {

using namespace std::chrono;

// Builds today's date from local time rather than UTC; tm_year counts from 1900 and tm_mon from 0,
// hence the corrections.
sys_days localToday()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return sys_days(year_month_day(year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
        day(static_cast<unsigned>(local.tm_mday))));
}

std::string text(sys_days date)
{
    year_month_day ymd(date);
    char buffer[16];
    // Year, month and day are zero-padded and joined by hyphens, the form the ds parameter
    // carries.
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
        static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

std::string today()
{
    return text(localToday());
}

class StandinTraining : public StandinTest {
protected:
    static nlohmann::json record(const std::string& item, const std::string& score, const std::string& ds)
    {
        // Every record goes to student 31 of user 1001 with grade 3 and sex 1, so only item, score
        // and date vary. result fails the test on any header code but 200, even when the reply's
        // own result field is -1.
        return result("record_training_item", { { "uid", "1001" }, { "student_id", "31" }, { "item", item }, { "score", score }, { "grade", "3" }, { "sex", "1" }, { "ds", ds } });
    }
};

TEST_F(StandinTraining, GradeTablesHaveTheShapeTheDialReads)
{
    // Items 2 and 7 must have a colour and a numeric scale whose first entry is below its last;
    // the items in the second loop must have a band list instead.
    for (const char* item : { "2", "7" }) {
        auto table = result("get_oil_table", { { "uid", "1001" }, { "item_id", item }, { "sex", "1" }, { "grade", "3" } });
        EXPECT_TRUE(table["color"].is_string()) << item;
        ASSERT_GE(table["scale"].size(), 2u) << item;
        EXPECT_LT(std::stod(table["scale"].front().get<std::string>()), std::stod(table["scale"].back().get<std::string>()));
    }
    for (const char* item : { "1", "3", "9", "12", "13", "14" }) {
        auto table = result("get_oil_table", { { "uid", "1001" }, { "item_id", item }, { "sex", "1" }, { "grade", "3" } });
        ASSERT_TRUE(table["oil_list"].is_array()) << item;
        double shares = 0;
        double previous = -1e9;
        // Each band's record must exceed the previous one, starting from -1e9 so the first band
        // always does, and the angles of all bands must add up to 100.
        for (const auto& band : table["oil_list"]) {
            for (const char* member : { "color", "level", "record", "angle" })
                ASSERT_TRUE(band[member].is_string()) << item << " " << member;
            double record = std::stod(band["record"].get<std::string>());
            EXPECT_GT(record, previous) << item;
            previous = record;
            shares += std::stod(band["angle"].get<std::string>());
        }
        // EXPECT_DOUBLE_EQ tolerates a few units in the last place, so rounding in the sum of
        // decimal angles does not fail it.
        EXPECT_DOUBLE_EQ(shares, 100) << item;
    }
}

TEST_F(StandinTraining, RecordedResultIsGradedAgainstItsTable)
{
    // Item 3's bands start at 60, 80, 100, 120 and 140 for levels 0 to 4.
    const struct {
        const char* score;
        const char* level;
    } cases[] = {
        { "0.0", "0" },
        { "59.9", "0" },
        { "79.9", "0" },
        { "80.0", "1" },
        { "99.5", "1" },
        { "100.0", "2" },
        { "120.0", "3" },
        { "140.0", "4" },
        { "400.0", "4" },
    };
    // A score just below a bound stays at the lower level and a score on a bound takes the higher
    // one: 79.9 gives 0, 80.0 gives 1, and anything from 140 up, 400 included, stays at 4.
    for (const auto& c : cases) {
        auto reply = record("3", c.score, today());
        EXPECT_EQ(reply["result"], 0) << c.score;
        EXPECT_EQ(reply["level"], c.level) << c.score;
        // Page 1 of item 3's history must list the entry just recorded first, with its score text
        // exactly as sent, "80.0" and not "80".
        auto latest = result("get_history_record", { { "uid", "1001" }, { "student_id", "31" }, { "item", "3" }, { "page", "1" } });
        EXPECT_EQ(latest["history_list"][0]["score"], c.score);
        EXPECT_EQ(latest["history_list"][0]["level"], c.level);
    }
}

TEST_F(StandinTraining, UngradedItemsCarryNoLevel)
{
    // These items must record level "-1" whatever the score.
    for (const char* item : { "1", "14" })
        EXPECT_EQ(record(item, "30.0", today())["level"], "-1") << item;
}

TEST_F(StandinTraining, RefusesResultsItCannotStore)
{
    const struct {
        const char* what;
        const char* item;
        const char* score;
        const char* ds;
    } cases[] = {
        { "unknown item", "99", "10.0", "2025-01-05" },
        { "score not a number", "3", "fast", "2025-01-05" },
        { "negative score", "3", "-1.0", "2025-01-05" },
        { "date not a date", "3", "10.0", "2026-02-30" },
        { "date in the future", "3", "10.0", "2999-01-01" },
    };
    // A malformed score, a negative one, an unknown item, a well-formed date naming a day that
    // does not exist, and a date still ahead must all be refused with result -1 and a message.
    for (const auto& c : cases) {
        auto reply = record(c.item, c.score, c.ds);
        EXPECT_EQ(reply["result"], -1) << c.what;
        EXPECT_FALSE(reply["msg"].get<std::string>().empty()) << c.what;
    }
}

TEST_F(StandinTraining, RecordShowsInPlanCalendarDayAndReport)
{
    // Returns -1 when item 12 has no row in used_list, which the assertion below treats as a
    // broken fixture.
    auto countOf = [](const nlohmann::json& plan) {
        for (const auto& row : plan["used_list"]) {
            if (row["item_id"] == "12")
                return std::stoi(row["count"].get<std::string>());
        }
        return -1;
    };
    nlohmann::json who = { { "uid", "1001" }, { "student_id", "31" } };
    int before = countOf(result("training", who));
    ASSERT_GE(before, 0);
    // A make-up entry for a day inside the plan that the fixture has no results on.
    sys_days date = localToday() - days(40);
    std::string day = text(date);
    EXPECT_EQ(record("12", "75.0", day)["result"], 0);
    EXPECT_EQ(countOf(result("training", who)), before + 1);

    nlohmann::json ask = who;
    ask["ds"] = day;
    auto detail = result("get_oneday_detail", ask);
    bool found = false;
    // On that day only item 12 may carry a score; every other listed item must show an empty one.
    for (const auto& row : detail["item_list"]) {
        if (row["item_id"] == "12") {
            EXPECT_EQ(row["score"], "75.0");
            found = true;
        } else {
            EXPECT_EQ(row["score"], "") << row.dump();
        }
    }
    EXPECT_TRUE(found);

    year_month_day ymd(date);
    ask = who;
    ask["item"] = "1";
    ask["year"] = std::to_string(static_cast<int>(ymd.year()));
    ask["month"] = std::to_string(static_cast<unsigned>(ymd.month()));
    auto month = result("get_calendar", ask);
    // The heading joins the year and month numbers unpadded, as std::to_string gives them, each
    // followed by its CJK unit character.
    EXPECT_EQ(month["date"], ask["year"].get<std::string>() + "年" + ask["month"].get<std::string>() + "月");
    ASSERT_EQ(month["calendar"].size() % 7, 0u);
    // Sunday-first rows: the first of the month sits at its weekday.
    sys_days first = sys_days(ymd.year() / ymd.month() / 1);
    // c_encoding counts Sunday as 0, so lead is the number of blank cells before day 1, and the
    // cell just before it must read "-1". For a month starting on a Wednesday lead is 3, and day
    // 10 sits at index 3 + 10 - 1 = 12.
    unsigned lead = weekday(first).c_encoding();
    if (lead > 0) {
        EXPECT_EQ(month["calendar"][lead - 1]["day"], "-1");
    }
    const auto& cell = month["calendar"][lead + static_cast<unsigned>(ymd.day()) - 1];
    EXPECT_EQ(cell["day"], day);
    // One of the day's four planned items is done after the make-up entry.
    EXPECT_EQ(cell["rate_finish"], "1");
    EXPECT_EQ(cell["rate_total"], "4");

    auto card = result("get_report", { { "uid", "1001" }, { "student_id", "31" }, { "page", "1" } });
    for (const auto& row : card["report"]["report"]) {
        if (row["item_id"] == "12") {
            // The report must keep the fixture's latest day's result, "52.0", rather than the
            // older make-up score just recorded.
            EXPECT_EQ(row["record"], "52.0") << "the latest day's result, not the make-up";
        }
    }
}

TEST_F(StandinTraining, HistoryPagesAndDeletes)
{
    nlohmann::json ask = { { "uid", "1001" }, { "student_id", "31" }, { "item", "3" } };
    std::vector<std::string> ids;
    std::string more = "1";
    // Pages are read while next is "1", and never beyond page 9, so a service that never reports
    // the end cannot keep the loop going; the last page must then say "0".
    for (int page = 1; more == "1" && page < 10; ++page) {
        ask["page"] = std::to_string(page);
        auto reply = result("get_history_record", ask);
        for (const auto& row : reply["history_list"])
            ids.push_back(row["id"]);
        more = reply["next"];
    }
    ASSERT_GT(ids.size(), 20u) << "the fixture spans several pages";
    EXPECT_EQ(more, "0");

    // The first delete sends empty score and ds with the id; the second sends the id alone and
    // must get -1 because the entry is gone.
    auto removed = result("del_history_record", { { "uid", "1001" }, { "student_id", "31" }, { "id", ids.front() }, { "item", "3" }, { "score", "" }, { "ds", "" } });
    EXPECT_EQ(removed["result"], 0);
    auto again = result("del_history_record", { { "uid", "1001" }, { "student_id", "31" }, { "id", ids.front() } });
    EXPECT_EQ(again["result"], -1);
    ask["page"] = "1";
    // With the newest entry removed, the former second entry leads page 1.
    EXPECT_EQ(result("get_history_record", ask)["history_list"][0]["id"], ids[1]);
}

} // namespace

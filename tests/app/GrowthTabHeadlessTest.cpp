// The growth tab driven headless through the app against the stand-in service, as a parent would.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessAppFixture.h"
#include "support/ServiceRequests.h"

using sf::Value;

namespace {

// Window positions of the growth page: under the 64-point bar, the columns start at 304.
constexpr double kColumnTop = 64 + 240;
// The window width in points; taps near the right edge and the calendar's column width are derived
// from it.
constexpr double kScreenWidth = 375;
// Driver lines that fill the login screen's two fields, press its button and wait for the first
// page; every script in this file starts with them.
const std::string kSignIn = "settle\ntap 请输入手机号码\ntype 14700002580\ntap 请输入验证码\ntype 807193\ntap 登 录\nsettle\nwait 1\n";

std::string at(double x, double y)
{
    return "tap-at " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

// Screenshots go under the build folder, not the test's data folder; the folder is created before
// the line is returned, so it exists when the script's screenshot command runs.
std::string shot(const std::string& name)
{
    std::filesystem::create_directories(std::string(SCHOOLFIT_BINARY_DIR) + "/screenshots");
    return "screenshot " + std::string(SCHOOLFIT_BINARY_DIR) + "/screenshots/" + name + "\n";
}

// Every view of the dumped tree, depth first.
void collect(const Value& node, std::vector<Value>& out)
{
    // Pre-order: a node comes before its children, so the result follows the dumped order.
    out.push_back(node);
    const Value children = node["children"];
    for (std::size_t i = 0; i < children.count(); ++i)
        collect(children[i], out);
}

// Collects from the dumped window only, then keeps the views whose class matches exactly; hidden
// views are kept too.
std::vector<Value> viewsOf(const Value& dumped, const std::string& className)
{
    std::vector<Value> all;
    collect(dumped["window"], all);
    std::vector<Value> found;
    for (const auto& view : all)
        if (view["class"].string() == className)
            found.push_back(view);
    return found;
}

// The texts shown in a subtree, hidden views left out.
void shownTexts(const Value& node, std::vector<std::string>& out)
{
    // A hidden view removes its whole subtree, so text inside a hidden column is left out even
    // when its own views are not marked hidden.
    if (node["hidden"].boolValue())
        return;
    // Text and title are both taken, so a view whose two fields are equal counts twice; empty
    // strings are skipped.
    for (const char* key : { "text", "title" })
        if (node[key].isString() && !node[key].string().empty())
            out.push_back(node[key].string());
    const Value children = node["children"];
    for (std::size_t i = 0; i < children.count(); ++i)
        shownTexts(children[i], out);
}

long countShown(const Value& node, const std::string& text)
{
    std::vector<std::string> texts;
    shownTexts(node, texts);
    // Only exact matches count; a text that merely contains the phrase is not counted.
    return std::count(texts.begin(), texts.end(), text);
}

bool shows(const Value& node, const std::string& text)
{
    return countShown(node, text) > 0;
}

// The one shown view of a class.
Value shownView(const Value& dumped, const std::string& className)
{
    // Only each view's own hidden flag is checked, not its ancestors'. With no match the result is
    // an empty Value, which the tests detect with isNone.
    for (const auto& view : viewsOf(dumped, className))
        if (!view["hidden"].boolValue())
            return view;
    return {};
}

struct Day {
    std::chrono::year_month_day date;
    std::string text;
};

// Shifts today's local date through sys_days, so months and years roll over: on 1 March, -1 gives
// the last day of February. The text is yyyy-mm-dd with zero padding.
Day daysFromToday(int days)
{
    auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
    std::chrono::sys_days today = std::chrono::year { local.tm_year + 1900 } / (local.tm_mon + 1) / local.tm_mday;
    std::chrono::year_month_day date { today + std::chrono::days(days) };
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()));
    return { date, text };
}

// The centre of a day's circle in the calendar column.
std::string tapDay(const std::chrono::year_month_day& date)
{
    std::chrono::sys_days first = date.year() / date.month() / 1;
    // c_encoding counts Sunday as 0, so each grid row starts on a Sunday and the first of the
    // month sits in its weekday's column. Example: a month starting on a Wednesday (3) puts day 10
    // at position 12, which is column 5 of week 1.
    const unsigned position = std::chrono::weekday(first).c_encoding() + static_cast<unsigned>(date.day()) - 1;
    const double cw = static_cast<float>(kScreenWidth / 7);
    const unsigned column = position % 7, week = position / 7;
    // Rows are 44 points high, starting 90.5 points below the column top. With cw about 53.57, the
    // example day's centre is x ≈ 294.6 and y = 304 + 90.5 + 44 + 22 = 460.5.
    return at(column * cw + cw / 2, kColumnTop + 90.5 + week * 44 + 22);
}

} // namespace

class GrowthTabHeadless : public HeadlessApp {
protected:
    void SetUp() override
    {
        // The base set-up runs first. The asset path is then pointed at this source tree's folder,
        // and the earlier value, if any, is kept for TearDown.
        HeadlessApp::SetUp();
        // The app's artwork from this source tree, whatever the build's file names say.
        const char* before = std::getenv("SCHOOLFIT_ASSETS");
        m_savedAssets = before ? std::optional<std::string>(before) : std::nullopt;
        setenv("SCHOOLFIT_ASSETS", SCHOOLFIT_SOURCE_DIR "/assets", 1);
    }
    void TearDown() override
    {
        // Restores the variable, or removes it if it was unset, so later tests in the process see
        // the environment they started with; the base tear-down runs last.
        if (m_savedAssets)
            setenv("SCHOOLFIT_ASSETS", m_savedAssets->c_str(), 1);
        else
            unsetenv("SCHOOLFIT_ASSETS");
        HeadlessApp::TearDown();
    }

private:
    std::optional<std::string> m_savedAssets;
};

TEST_F(GrowthTabHeadless, HeaderColumnsAndReportCardPages)
{
    // Both report arrows sit 23 points below the column top; the right one is tapped 21 points
    // from the right edge, the left one 21 points from the left edge.
    const double reportArrowY = kColumnTop + 23;
    // The tap 22 points from the right edge at height 42 is made twice: once to open the record
    // menu for its screenshot, and once to close it before the weight tab is chosen.
    std::string script = kSignIn + "dump " + path("height.json") + "\ndefaults " + path("defaults.json") + "\n"
        + shot("growth-height.png") + "scroll 300 470 -160 0\nwait 1\n" + shot("growth-height-scrolled.png")
        + at(kScreenWidth - 22, 42) + "wait 1\n" + shot("growth-record-menu.png") + at(kScreenWidth - 22, 42)
        + "tap 体重\nwait 1\ndump " + path("weight.json") + "\n" + shot("growth-weight.png")
        + "tap 运动日志\nwait 1\ndump " + path("calendar.json") + "\n" + shot("growth-calendar.png")
        + "tap 成绩单\nwait 1\nsettle\ndump " + path("report1.json") + "\n" + shot("growth-report.png")
        + at(kScreenWidth - 21, reportArrowY) + "settle\ndump " + path("report2.json") + "\n" + shot("growth-report-2.png")
        + at(21, reportArrowY) + "settle\ndump " + path("report3.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value height = dump("height.json");
    Value header = findInWindow(height, "身高/cm");
    ASSERT_FALSE(header.isNone());
    for (const char* value : { "134.0", "29.6", "16.5", "正常", "李小明", "成长记录" })
        EXPECT_TRUE(shows(height["window"], value)) << value;
    Value stored = dump("defaults.json");
    // description() gives the stored value's text form, so these lines check what signing in saved
    // for the child and the grade.
    EXPECT_EQ(stored["student_id"].description(), "31");
    EXPECT_EQ(stored["grade"].description(), "3");

    // One column at a time.
    EXPECT_EQ(shownView(height, "HeightView")["hidden"].boolValue(), false);
    EXPECT_TRUE(shows(shownView(height, "HeightView"), "近期身高变化"));
    // On the height page no weight view is shown, so shownView gives an empty Value.
    EXPECT_TRUE(shownView(height, "WeightView").isNone());
    Value weight = dump("weight.json");
    EXPECT_TRUE(shows(shownView(weight, "WeightView"), "孩子体重"));
    EXPECT_TRUE(shownView(weight, "HeightView").isNone());
    Value calendar = dump("calendar.json");
    EXPECT_TRUE(shows(shownView(calendar, "SportLogView"), "日"));
    EXPECT_FALSE(shownView(calendar, "SportLogView")["children"].isNone());

    // Page 1, then 2 (both arrows), then back to 1 (left arrow hidden again).
    Value page1 = shownView(dump("report1.json"), "ReportView");
    EXPECT_TRUE(shows(page1, "最近训练成绩"));
    Value page2 = shownView(dump("report2.json"), "ReportView");
    EXPECT_TRUE(shows(page2, "2026年春季学期体质测试"));
    Value page3 = shownView(dump("report3.json"), "ReportView");
    EXPECT_TRUE(shows(page3, "最近训练成绩"));
    std::vector<std::string> pages;
    // The page parameter of each get_report request, in order: the first load, the right arrow,
    // then the left arrow.
    for (const auto& request : requestsNamed(service().requests(), "get_report"))
        pages.push_back(request.value("page", ""));
    EXPECT_EQ(pages, (std::vector<std::string> { "1", "2", "1" }));

    auto indexes = requestsNamed(service().requests(), "index");
    EXPECT_GE(indexes.size(), 2u) << "the first display sends index twice";
}

TEST_F(GrowthTabHeadless, CalendarStepsOpensADayAndAMakeUpMovesTheItem)
{
    // Yesterday has an item left undone in the fixture (sit-ups every other day).
    const Day day = daysFromToday(-1);
    const Day today = daysFromToday(0);
    // The month arrows sit 39 points below the column top, 21 points in from each edge.
    const double arrowY = kColumnTop + 39;
    std::string script = kSignIn + "tap 运动日志\nwait 1\n" + at(21, arrowY) + "settle\ndump " + path("back.json") + "\n"
        + shot("growth-calendar-back.png") + at(kScreenWidth - 21, arrowY) + "settle\n";
    // After one step back and one forward the current month is shown again. When yesterday belongs
    // to the previous month, because today is the 1st, one more step back is needed before its
    // circle can be tapped.
    if (day.date.month() != today.date.month())
        script += at(21, arrowY) + "settle\n";
    script += tapDay(day.date) + "settle\nwait 1\ndump " + path("day.json") + "\n" + shot("growth-day.png")
        + "tap 补录\nsettle\nwait 1\ndump " + path("entry.json") + "\ntap 提  交\nsettle\nwait 1\ndump " + path("after.json")
        + "\n" + shot("growth-day-after.png") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    auto months = requestsNamed(service().requests(), "get_calendar");
    ASSERT_GE(months.size(), 3u);
    // The "x" fallback lets these checks tell an empty year and month apart from the fallback; the
    // first calendar load is expected to send both empty.
    EXPECT_EQ(months[0].value("year", "x"), "");
    EXPECT_EQ(months[0].value("month", "x"), "");
    // One month before today's month; year_month arithmetic turns January into December of the
    // year before.
    auto previous = std::chrono::year_month { today.date.year(), today.date.month() } - std::chrono::months(1);
    EXPECT_EQ(months[1].value("year", ""), std::to_string(static_cast<int>(previous.year())));
    EXPECT_EQ(months[1].value("month", ""), std::to_string(static_cast<unsigned>(previous.month())));
    // The third request is the step forward. The fourth request, made only when yesterday is in
    // the previous month, is not checked.
    EXPECT_EQ(months[2].value("month", ""), std::to_string(static_cast<unsigned>(today.date.month())));
    Value back = shownView(dump("back.json"), "SportLogView");
    EXPECT_TRUE(shows(back, std::to_string(static_cast<int>(previous.year())) + "年" + std::to_string(static_cast<unsigned>(previous.month())) + "月"));

    Value opened = dump("day.json");
    EXPECT_EQ(opened["navigation"].toJson(), R"(["李小明","运动记录"])");
    EXPECT_TRUE(shows(opened["window"], day.text));
    EXPECT_TRUE(shows(opened["window"], "未完成项目"));
    // Each undone item shows one make-up label, so their count is the size of the undone list.
    const long undone = countShown(opened["window"], "补录");
    EXPECT_GE(undone, 1);
    auto details = requestsNamed(service().requests(), "get_oneday_detail");
    ASSERT_FALSE(details.empty());
    EXPECT_EQ(details.front().value("ds", ""), day.text);

    EXPECT_EQ(dump("entry.json")["navigation"].toJson(), R"(["李小明","运动记录","成绩录入"])");
    auto records = requestsNamed(service().requests(), "record_training_item");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value("ds", ""), day.text);

    Value after = dump("after.json");
    EXPECT_EQ(after["navigation"].toJson(), R"(["李小明","运动记录"])");
    EXPECT_TRUE(shows(after["window"], "已经完成项目"));
    // Submitting one make-up must leave one label fewer. The undone heading stays only if items
    // remain.
    EXPECT_EQ(countShown(after["window"], "补录"), undone - 1) << "the made-up item moved to the done list";
    EXPECT_EQ(shows(after["window"], "未完成项目"), undone > 1);
    details = requestsNamed(service().requests(), "get_oneday_detail");
    // A second get_oneday_detail for the same day shows the day page was reloaded after the entry
    // page closed.
    ASSERT_GE(details.size(), 2u) << "the day is fetched again on return";
    EXPECT_EQ(details.back().value("ds", ""), day.text);
}

// The growth tab: the child's header values, the height and weight charts and the report card.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "standin/Command.h"
#include "standin/Dates.h"
#include "standin/Grading.h"

namespace standin {

namespace {

// The chart reaches 12 × 30 = 360 days back from today.
constexpr int kChartColumns = 12;
constexpr int kSpanDays = 30;

// The latest recorded value of an item, else the child's enrolment value.
std::string latest(Store& store, const nlohmann::json& child, const std::string& itemId, const char* fallback)
{
    const Record* record = store.latestRecord(child.value("student_id", ""), itemId);
    // The record's score text, else the child's field of that name, empty when missing.
    return record ? record->score : child.value(fallback, "");
}

// Height is divided by 100 before squaring: 150 and 45 give 45 / 2.25 = 20.0. An unparseable value
// or a height of zero or less gives 0, which callers read as "no BMI".
double bmiOf(const std::string& height, const std::string& weight)
{
    double h = 0;
    double w = 0;
    if (!Grading::number(height, h) || !Grading::number(weight, w) || h <= 0)
        return 0;
    return w / (h / 100 * h / 100);
}

nlohmann::json index(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    const nlohmann::json& child = *ctx.store.student(childId);
    std::string height = latest(ctx.store, child, "2", "height");
    std::string weight = latest(ctx.store, child, "7", "weight");
    double bmi = bmiOf(height, weight);
    int points = 0;
    int graded = 0;
    // The score is the integer mean of each item's latest graded points: 80 and 91 give 85. Items
    // whose latest record has no points are left out; points texts must be integers for stoi.
    for (const auto& item : ctx.store.items()) {
        const Record* record = ctx.store.latestRecord(childId, item.value("item_id", ""));
        if (record && !record->points.empty()) {
            points += std::stoi(record->points);
            ++graded;
        }
    }
    auto reply = accepted();
    reply["student_info"] = { { "student_id", childId }, { "student_name", child.value("student_name", "") },
        { "sex", child.value("sex", "3") }, { "grade", child.value("grade", "") }, { "height", height },
        { "weight", weight }, { "bmi", Grading::oneDecimal(bmi) },
        { "bmi_type", bmi > 0 ? Grading::bmiWord(Grading::bmiClass(bmi)) : "" },
        { "score", graded ? std::to_string(points / graded) : "" }, { "img", ctx.imageUrl(child.value("img", "")) } };
    return reply;
}

std::string tickText(double value)
{
    char text[32];
    // "%g" drops trailing zeros: 110 gives "110", 2.5 gives "2.5".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Twelve columns of 30 days, oldest first: the child's latest value in each span ("-1" where
// none) against the regional average at that date ("-1" before the regional survey began).
nlohmann::json childXeight(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    std::string itemId = ctx.textOr("item");
    // Only items "2" and "7" are charted.
    if (itemId != "2" && itemId != "7")
        return refused("参数错误");
    const nlohmann::json& child = *ctx.store.student(childId);
    const auto& average = ctx.store.averages().value(itemId, nlohmann::json::object());
    double base = 0;
    // The regional base is the "by_grade" text for the child's grade; missing or unparseable
    // leaves base at 0 and no average is drawn.
    Grading::number(average.value("by_grade", nlohmann::json::object()).value(child.value("grade", ""), ""), base);
    double yearly = average.value("yearly", 0.0);
    // Without "since_days_ago" every column counts as inside the survey.
    int surveyDays = average.value("since_days_ago", 100000);
    double step = itemId == "2" ? 5 : 2.5;

    auto today = Dates::today();
    nlohmann::json columns = nlohmann::json::array();
    nlohmann::json ticks = nlohmann::json::array();
    // A child with no record of this item gets empty axes rather than twelve "-1" columns.
    if (ctx.store.records().count(childId, itemId) == 0) {
        auto reply = accepted();
        reply["y"] = std::move(ticks);
        reply["x"] = std::move(columns);
        return reply;
    }
    double low = INFINITY;
    double high = -INFINITY;
    // Span 11 covers 359 to 330 days back and is pushed first; span 0 covers 29 days back to
    // today.
    for (int span = kChartColumns - 1; span >= 0; --span) {
        int daysAgo = span * kSpanDays;
        const Record* latestInSpan = ctx.store.records().latestBetween(childId, itemId,
            Dates::format(today - std::chrono::days((span + 1) * kSpanDays - 1)), Dates::format(today - std::chrono::days(daysAgo)));
        // A column with a record is dated at that record and its average taken at that age;
        // otherwise at the span's newer end, e.g. 60 days back for span 2.
        if (auto recorded = latestInSpan ? Dates::parse(latestInSpan->ds) : std::nullopt)
            daysAgo = static_cast<int>((today - *recorded).count());
        auto day = today - std::chrono::days(daysAgo);
        std::string score = "-1";
        if (latestInSpan) {
            score = latestInSpan->score;
            double value = 0;
            // An unparseable score counts as 0 when widening the axis range.
            Grading::number(score, value);
            low = std::min(low, value);
            high = std::max(high, value);
        }
        std::string avg = "-1";
        if (base > 0 && daysAgo <= surveyDays) {
            // The average falls linearly with age: base 150, yearly 6, 73 days back gives 150 − 6
            // × 0.2 = 148.8.
            double regional = base - yearly * static_cast<double>(daysAgo) / 365.0;
            avg = Grading::oneDecimal(regional);
            low = std::min(low, regional);
            high = std::max(high, regional);
        }
        columns.push_back({ { "ds", Dates::shortFormat(day) }, { "avg", avg }, { "score", score } });
    }
    if (std::isfinite(low) && std::isfinite(high)) {
        // Ticks run from low rounded down to high rounded up on the step, at least three: step 5,
        // low 121, high 128 gives 120, 125, 130. The half-step slack keeps the last tick despite
        // float drift.
        double first = std::floor(low / step) * step;
        double last = std::max(std::ceil(high / step) * step, first + 2 * step);
        for (double tick = first; tick <= last + step / 2; tick += step)
            ticks.push_back(tickText(tick));
    }
    auto reply = accepted();
    reply["y"] = std::move(ticks);
    reply["x"] = std::move(columns);
    return reply;
}

// Page 1 is the latest result of every item; the later pages are the school's past tests.
nlohmann::json latestPage(CommandContext& ctx, const std::string& childId)
{
    const nlohmann::json& child = *ctx.store.student(childId);
    std::string height = latest(ctx.store, child, "2", "height");
    std::string weight = latest(ctx.store, child, "7", "weight");
    double bmi = bmiOf(height, weight);
    int bmiClass = Grading::bmiClass(bmi);
    // The BMI row comes first with item_id "-1" and fixed points per class; with no BMI the value
    // 0 falls in class 0 and shows "0.0" with 80 points.
    static const char* bmiPoints[] = { "80", "100", "80", "60" };
    nlohmann::json rows = nlohmann::json::array();
    rows.push_back({ { "item_id", "-1" }, { "record", Grading::oneDecimal(bmi) },
        { "score", bmiPoints[std::clamp(bmiClass, 0, 3)] }, { "level", std::to_string(bmiClass) } });
    for (const auto& item : ctx.store.items()) {
        std::string id = item.value("item_id", "");
        const Record* record = ctx.store.latestRecord(childId, id);
        // Items never recorded are left out of page 1.
        if (!record)
            continue;
        rows.push_back({ { "item_id", id }, { "record", record->score }, { "score", record->points },
            { "level", record->level } });
    }
    return { { "title", "最近训练成绩" }, { "report", std::move(rows) } };
}

nlohmann::json report(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    std::vector<const nlohmann::json*> past;
    for (const auto& page : ctx.store.reports()) {
        if (page.value("student_id", "") == childId)
            past.push_back(&page);
    }
    double page = 1;
    // An unparseable page stays 1. With two past reports there are 3 pages; 2.7 passes the range
    // check and is cut to page 2.
    Grading::number(ctx.textOr("page", "1"), page);
    auto pages = static_cast<double>(past.size() + 1);
    if (page < 1 || page > pages) {
        auto reply = refused("没有更多了");
        reply["report"] = { { "title", "" }, { "report", nlohmann::json::array() } };
        // Below the first page "next" is "1" so the client can start over; past the end it is "0".
        reply["next"] = page < 1 ? "1" : "0";
        return reply;
    }
    auto number = static_cast<std::size_t>(page);
    auto reply = accepted();
    if (number == 1) {
        reply["report"] = latestPage(ctx, childId);
    } else {
        // Page n from 2 on shows the (n − 1)-th stored report of this child, in store order.
        const auto& stored = *past[number - 2];
        reply["report"] = { { "title", stored.value("title", "") },
            { "report", stored.value("rows", nlohmann::json::array()) } };
    }
    reply["next"] = page < pages ? "1" : "0";
    return reply;
}

} // namespace

// Registers the growth tab's handlers under the command names the app sends.
void addGrowthCommands(CommandTable& table)
{
    table["index"] = index;
    table["get_child_xeight"] = childXeight;
    table["get_report"] = report;
}

} // namespace standin

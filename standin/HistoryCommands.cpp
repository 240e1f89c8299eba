// Looking back: one day's progress, the month calendar and an item's result history.
#include <cstdio>

#include "standin/Command.h"
#include "standin/Dates.h"
#include "standin/Grading.h"

namespace standin {

namespace {

// Records returned per page of history.
constexpr std::size_t kHistoryPageSize = 10;

// Planned items with at least one result on the day.
int finishedOn(const Store& store, const std::string& childId, const std::string& ds)
{
    int count = 0;
    for (const auto& id : store.planItems())
        count += store.records().latestOn(childId, id, ds) ? 1 : 0;
    return count;
}

nlohmann::json onedayDetail(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    // A missing or unparsable "ds" is refused before any lookup.
    auto day = Dates::parse(ctx.textOr("ds"));
    if (!day)
        return refused("日期格式不正确");
    // Rewritten in Dates::format's form, so the lookup key matches however the date was typed.
    std::string ds = Dates::format(*day);
    nlohmann::json list = nlohmann::json::array();
    for (const auto& itemId : ctx.store.planItems()) {
        const Record* record = ctx.store.records().latestOn(childId, itemId, ds);
        // Planned items with no result that day are still listed, with empty score and level.
        list.push_back({ { "item_id", itemId }, { "score", record ? record->score : "" },
            { "level", record ? record->level : "" } });
    }
    auto reply = accepted();
    reply["item_list"] = std::move(list);
    return reply;
}

nlohmann::json calendar(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    // With neither year nor month given, the calendar shows the current month.
    auto today = Dates::today();
    int year = Dates::year(today);
    double month = Dates::month(today);
    std::string yearText = ctx.textOr("year");
    std::string monthText = ctx.textOr("month");
    // If either is given, both must parse and fall in range; month 1..12 and year 1900..2200.
    if (!yearText.empty() || !monthText.empty()) {
        double askedYear = 0;
        if (!Grading::number(yearText, askedYear) || !Grading::number(monthText, month) || month < 1 || month > 12
            || askedYear < 1900 || askedYear > 2200)
            return refused("日期不正确");
        year = static_cast<int>(askedYear);
    }
    auto m = static_cast<unsigned>(month);
    auto first = Dates::firstOfMonth(year, m);
    // Days before the plan started have nothing planned and show 0 of 0.
    auto start = Dates::daysAgo(ctx.store.planStartDaysAgo());
    int planned = static_cast<int>(ctx.store.planItems().size());

    nlohmann::json grid = nlohmann::json::array();
    // Filler cell; day "-1" marks it as outside the month.
    nlohmann::json blank = { { "day", "-1" }, { "rate_finish", "0" }, { "rate_total", "0" } };
    // Leading fillers place day 1 under its weekday column; for example, three fillers before a
    // 31-day month give 34 cells.
    for (unsigned i = 0; i < Dates::weekday(first); ++i)
        grid.push_back(blank);
    unsigned days = Dates::daysInMonth(year, m);
    for (unsigned d = 0; d < days; ++d) {
        auto day = first + std::chrono::days(d);
        std::string ds = Dates::format(day);
        int total = day >= start ? planned : 0;
        // Completion is counted only for days up to today; later planned days show 0 of the total.
        int finished = total > 0 && day <= today ? finishedOn(ctx.store, childId, ds) : 0;
        grid.push_back({ { "day", ds }, { "rate_finish", std::to_string(finished) },
            { "rate_total", std::to_string(total) } });
    }
    // Trailing fillers complete the last week; the 34 cells of the example become 35.
    while (grid.size() % 7 != 0)
        grid.push_back(blank);

    char label[32];
    std::snprintf(label, sizeof label, "%d年%u月", year, m);
    auto reply = accepted();
    reply["calendar"] = std::move(grid);
    // "last" is "1" when the month before has days on or after the plan start.
    reply["last"] = first - std::chrono::days(1) >= start ? "1" : "0";
    // "next" is "1" when the first day of the next month is not after today.
    reply["next"] = first + std::chrono::days(days) <= today ? "1" : "0";
    reply["date"] = label;
    return reply;
}

nlohmann::json historyRecord(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    std::string itemId = ctx.textOr("item");
    // Unknown items are refused before any records are read.
    if (!ctx.store.item(itemId))
        return refused("没有该项目");
    double page = 1;
    // "page" is optional and defaults to 1. The 1e6 cap keeps (page − 1) × 10 small.
    if (auto text = ctx.text("page"); text && (!Grading::number(*text, page) || page < 1 || page > 1e6))
        return refused("页码不正确");
    auto from = (static_cast<std::size_t>(page) - 1) * kHistoryPageSize;
    std::size_t total = ctx.store.records().count(childId, itemId);
    nlohmann::json list = nlohmann::json::array();
    std::size_t i = 0;
    // A page past the end skips the walk and returns an empty list.
    if (from < total) {
        ctx.store.records().forEachNewest(childId, itemId, [&](const Record& record) {
            // Counts records from the newest. For example, page 3 has from = 20, so records 21 to
            // 30 are listed, and the walk stops once i reaches 30.
            if (i++ >= from)
                list.push_back({ { "id", record.id }, { "time", record.ds }, { "score", record.score }, { "level", record.level } });
            return i < from + kHistoryPageSize;
        });
    }
    auto reply = accepted();
    reply["history_list"] = std::move(list);
    // "1" when records remain after this page.
    reply["next"] = from + kHistoryPageSize < total ? "1" : "0";
    return reply;
}

nlohmann::json delHistoryRecord(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    // remove refuses an id that belongs to another child, which answers "记录不存在" just as an unknown
    // id does.
    if (ctx.store.records().remove(childId, ctx.textOr("id")))
        return accepted("删除成功");
    return refused("记录不存在");
}

} // namespace

// Registers the four history handlers under their command names.
void addHistoryCommands(CommandTable& table)
{
    table["get_oneday_detail"] = onedayDetail;
    table["get_calendar"] = calendar;
    table["get_history_record"] = historyRecord;
    table["del_history_record"] = delHistoryRecord;
}

} // namespace standin

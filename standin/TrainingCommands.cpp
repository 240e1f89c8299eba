// The sport-item catalogue, the training plan, grade tables and recording a result.
#include <algorithm>

#include "standin/Command.h"
#include "standin/Dates.h"
#include "standin/Grading.h"

namespace standin {

namespace {

nlohmann::json sportItemResource(CommandContext& ctx)
{
    nlohmann::json resource = nlohmann::json::array();
    for (const auto& item : ctx.store.items()) {
        std::string id = item.value("item_id", "");
        resource.push_back({ { "item_id", id }, { "name", item.value("name", "") },
            { "icon", ctx.imageUrl("item_" + id) }, { "nb_icon", ctx.imageUrl("item_" + id + "_nb") },
            { "unit", item.value("unit", "") }, { "training_guide", ctx.imageUrl("guide_" + id) } });
    }
    auto reply = accepted();
    reply["resource"] = std::move(resource);
    return reply;
}

nlohmann::json training(CommandContext& ctx)
{
    // A parent with no child ends here with the context's own refusal, before the plan is read.
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    const auto& plan = ctx.store.plan();
    auto planned = ctx.store.planItems();
    nlohmann::json used = nlohmann::json::array();
    // The used list keeps the plan's own order, and a plan without "used" gives an empty list.
    // Each count is how many results the child has recorded for that item, sent as a string, e.g.
    // "3".
    for (const auto& entry : plan.value("used", nlohmann::json::array())) {
        std::string id = entry.value("item_id", "");
        used.push_back({ { "item_id", id }, { "hint", entry.value("hint", "") },
            { "count", std::to_string(ctx.store.records().count(childId, id)) } });
    }
    nlohmann::json unused = nlohmann::json::array();
    for (const auto& item : ctx.store.items()) {
        std::string id = item.value("item_id", "");
        // An item with no "trainable" field counts as trainable. The list takes every trainable
        // catalogue item that planItems() does not name.
        if (item.value("trainable", true) && std::find(planned.begin(), planned.end(), id) == planned.end())
            unused.push_back({ { "item_id", id } });
    }
    auto reply = accepted();
    reply["used_list"] = std::move(used);
    reply["unused_list"] = std::move(unused);
    reply["used_title"] = plan.value("used_title", "");
    reply["unused_title"] = plan.value("unused_title", "");
    return reply;
}

nlohmann::json oilTable(CommandContext& ctx)
{
    std::string itemId = ctx.textOr("item_id");
    const nlohmann::json* table = ctx.store.table(itemId);
    // A missing catalogue item and a missing grade table get the same refusal.
    if (!ctx.store.item(itemId) || !table)
        return refused("没有该项目的评分标准");
    auto reply = accepted();
    // update copies the table's top-level keys into the reply, so a table key that shares a name
    // with a reply field replaces that field.
    reply.update(*table);
    return reply;
}

// The checks run in a fixed order: child, trainable item, score, date. The first one that fails
// picks the refusal text.
nlohmann::json recordTrainingItem(CommandContext& ctx)
{
    std::string childId = ctx.childId();
    if (childId.empty())
        return ctx.childRefusal();
    std::string itemId = ctx.textOr("item");
    const nlohmann::json* item = ctx.store.item(itemId);
    if (!item || !item->value("trainable", true))
        return refused("没有该项目");
    double value = 0;
    // The score must parse as a number; zero is accepted and any negative value is refused.
    if (!Grading::number(ctx.textOr("score"), value) || value < 0)
        return refused("成绩格式不正确");
    auto day = Dates::parse(ctx.textOr("ds"));
    if (!day)
        return refused("日期格式不正确");
    // Only days after today are refused, so a result dated today is accepted.
    if (*day > Dates::today())
        return refused("不能记录未来的成绩");
    // The day is written back in Dates' own format and the score is cut to one decimal before
    // storing. The level and points in the reply come from the record that addRecord returns.
    const auto& record = ctx.store.addRecord(childId, itemId, Dates::format(*day), Grading::oneDecimal(value));
    auto reply = accepted("提交成功");
    reply["id"] = record.id;
    reply["level"] = record.level;
    reply["points"] = record.points;
    return reply;
}

} // namespace

void addTrainingCommands(CommandTable& table)
{
    // Assigning by name replaces any command already registered under that name.
    table["get_sport_item_resource"] = sportItemResource;
    table["training"] = training;
    table["get_oil_table"] = oilTable;
    table["record_training_item"] = recordTrainingItem;
}

} // namespace standin

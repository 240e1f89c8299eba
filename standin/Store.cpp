/*
 * Holds the service's state: a JSON copy of the fixture plus a separate collection of records.
 * reset() copies the fixture again, checks the type of each top-level member, and turns the
 * "records" and "series" seeds into graded records dated from today. Parents, students and items
 * are found by linear search on their string members. A family member reaches its children through
 * the family head named by its "main_uid". Ids come from per-name counters in the state, which
 * reset empties.
 */
#include "standin/Store.h"

#include <algorithm>
#include <stdexcept>

#include "standin/Dates.h"
#include "standin/Grading.h"

namespace standin {

namespace {

// A missing or non-string member reads as empty, so a numeric "uid" such as 7 never matches, and
// callers take empty as absent.
std::string member(const nlohmann::json& object, const char* key)
{
    auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return {};
    return found->get<std::string>();
}

// A missing member is filled with the empty value of the expected kind; the wrong kind throws, so
// "items": {} makes the constructor or reset fail.
void requireKind(nlohmann::json& state, const char* key, nlohmann::json empty)
{
    if (!state.contains(key))
        state[key] = std::move(empty);
    else if (state[key].type() != empty.type())
        throw std::runtime_error(std::string("fixture member \"") + key + "\" has the wrong type");
}

} // namespace

Store::Store(json fixture)
    : m_fixture(std::move(fixture))
{
    if (!m_fixture.is_object())
        throw std::runtime_error("the fixture is not a JSON object");
    // Construction and __reset go through the same reset, so both give the same state.
    reset();
}

void Store::reset()
{
    m_state = m_fixture;
    m_sentCodes.clear();
    m_fixedCode.clear();
    requireKind(m_state, "parents", json::array());
    requireKind(m_state, "students", json::array());
    requireKind(m_state, "items", json::array());
    requireKind(m_state, "tables", json::object());
    requireKind(m_state, "plan", json::object());
    requireKind(m_state, "records", json::array());
    requireKind(m_state, "series", json::array());
    requireKind(m_state, "averages", json::object());
    requireKind(m_state, "reports", json::array());
    // Replaced even if the fixture had counters, so ids restart at 5001 after each reset.
    m_state["counters"] = json::object();
    // Must follow requireKind, which ensures "records" and "series" are arrays.
    expandRecords();
}

// Fixture results are dated relative to today so the calendar and the charts always have data.
void Store::expandRecords()
{
    json seeds = json::array();
    // Plain records come first, in fixture order, then each series in turn.
    for (const auto& record : m_state["records"])
        seeds.push_back(record);
    for (const auto& series : m_state["series"]) {
        int first = series.value("first_days_ago", 0);
        int step = series.value("step_days", 1);
        int n = 0;
        for (const auto& score : series.value("scores", json::array())) {
            // For first_days_ago 10, step_days 3 and three scores, the dates are 10, 7 and 4 days
            // ago.
            seeds.push_back({ { "student_id", series.value("student_id", "") },
                { "item", series.value("item", "") }, { "days_ago", first - n * step }, { "score", score } });
            ++n;
        }
    }
    // The seeds leave the JSON state; from here on the records live only in m_records.
    m_state.erase("records");
    m_state.erase("series");
    m_records.clear();
    for (const auto& seed : seeds) {
        std::string ds = member(seed, "ds");
        // An explicit "ds" wins over days_ago, and days_ago defaults to today.
        if (ds.empty())
            ds = Dates::format(Dates::daysAgo(seed.value("days_ago", 0)));
        // Scores are read with member(), so a numeric score in the fixture becomes an empty text.
        addRecord(member(seed, "student_id"), member(seed, "item"), ds, member(seed, "score"));
    }
}

Store::json* Store::parentByUid(const std::string& uid)
{
    for (auto& parent : parents()) {
        // An empty uid never matches, not even a parent whose uid is empty.
        if (!uid.empty() && member(parent, "uid") == uid)
            return &parent;
    }
    return nullptr;
}

Store::json* Store::parentByPhone(const std::string& phone)
{
    for (auto& parent : parents()) {
        if (!phone.empty() && member(parent, "phone") == phone)
            return &parent;
    }
    return nullptr;
}

Store::json& Store::addParent(const std::string& phone, const std::string& mainUid)
{
    // The "major" text is "1" only for a parent joining under mainUid; isMajor reads "main_uid",
    // not this text.
    json parent = { { "uid", nextId("uid") }, { "phone", phone }, { "name", "" }, { "role", "" },
        { "img", "avatar_parent" }, { "major", mainUid.empty() ? "0" : "1" }, { "children", json::array() },
        { "selected", "" } };
    if (!mainUid.empty())
        parent["main_uid"] = mainUid;
    parents().push_back(std::move(parent));
    // The reference stays valid only until the parents array next changes.
    return parents().back();
}

bool Store::removeParent(const std::string& uid)
{
    auto& list = parents();
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Only the first parent with the uid is removed.
        if (member(*it, "uid") == uid) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

Store::json* Store::familyHead(json& parent)
{
    std::string mainUid = member(parent, "main_uid");
    // A parent without "main_uid" is its own head; one naming a removed head gets null and so no
    // children.
    if (mainUid.empty())
        return &parent;
    return parentByUid(mainUid);
}

bool Store::isMajor(const json& parent) const
{
    return member(parent, "main_uid").empty();
}

std::vector<std::string> Store::childrenOf(json& parent)
{
    std::vector<std::string> ids;
    json* head = familyHead(parent);
    if (!head)
        return ids;
    // Children always come from the head, and ids with no student behind them are skipped.
    for (const auto& id : head->value("children", json::array())) {
        if (id.is_string() && student(id.get<std::string>()))
            ids.push_back(id.get<std::string>());
    }
    return ids;
}

std::string Store::childFor(json& parent, const std::string& asked)
{
    auto ids = childrenOf(parent);
    if (ids.empty())
        return {};
    // The asked id wins if it is a child, then the stored "selected", then the first child. With
    // children s1 and s2, asked s9 and selected s2, this gives s2.
    if (std::find(ids.begin(), ids.end(), asked) != ids.end())
        return asked;
    std::string selected = member(parent, "selected");
    if (std::find(ids.begin(), ids.end(), selected) != ids.end())
        return selected;
    return ids.front();
}

Store::json* Store::student(const std::string& id)
{
    for (auto& child : m_state["students"]) {
        if (!id.empty() && member(child, "student_id") == id)
            return &child;
    }
    return nullptr;
}

Store::json* Store::studentByNumber(const std::string& number)
{
    for (auto& child : m_state["students"]) {
        if (!number.empty() && member(child, "student_num") == number)
            return &child;
    }
    return nullptr;
}

Store::json* Store::holderOf(const std::string& studentId)
{
    for (auto& parent : parents()) {
        for (const auto& id : parent.value("children", json::array())) {
            // Returns the first parent whose "children" lists the student.
            if (id == studentId)
                return &parent;
        }
    }
    return nullptr;
}

const Store::json* Store::item(const std::string& id) const
{
    for (const auto& entry : items()) {
        if (member(entry, "item_id") == id)
            return &entry;
    }
    return nullptr;
}

bool Store::isGraded(const std::string& itemId) const
{
    const json* entry = item(itemId);
    // An item without "graded" counts as graded; an unknown item does not.
    return entry && entry->value("graded", true);
}

const Store::json* Store::table(const std::string& itemId) const
{
    const auto& tables = m_state["tables"];
    auto found = tables.find(itemId);
    // A table that is not an object counts as missing.
    return found != tables.end() && found->is_object() ? &*found : nullptr;
}

std::vector<std::string> Store::planItems() const
{
    std::vector<std::string> ids;
    for (const auto& entry : plan().value("used", json::array()))
        ids.push_back(member(entry, "item_id"));
    return ids;
}

int Store::planStartDaysAgo() const
{
    return plan().value("start_days_ago", 60);
}

const Record& Store::addRecord(const std::string& studentId, const std::string& itemId, const std::string& ds,
    const std::string& score)
{
    Grade grade;
    double value = 0;
    // A grade is computed only for a graded item with a numeric score and an object table;
    // otherwise the default Grade is used.
    if (isGraded(itemId) && Grading::number(score, value)) {
        if (const json* itemTable = table(itemId))
            grade = Grading::grade(*itemTable, value);
    }
    return m_records.add({ nextId("record"), studentId, itemId, ds, score, std::to_string(grade.level),
        grade.level < 0 ? std::string() : std::to_string(grade.points) });
}

const Record* Store::latestRecord(const std::string& studentId, const std::string& itemId) const
{
    const Record* latest = nullptr;
    m_records.forEachNewest(studentId, itemId, [&latest](const Record& record) {
        latest = &record;
        return false;
    });
    // Null when the student has no record for the item.
    return latest;
}

std::string Store::nextId(const std::string& counter)
{
    auto& counters = m_state["counters"];
    // Fixture ids stay below 5000, so generated ones never collide with them.
    int next = counters.value(counter, 5000) + 1;
    // The first id for a counter is "5001" and the next is "5002"; the counters live in m_state,
    // so reset restarts them.
    counters[counter] = next;
    return std::to_string(next);
}

} // namespace standin

/*
 * Indexes records by child, then item, then day, and keeps each day's records in the order they
 * were added. Days are keys of a std::map holding yyyy-MM-dd text, whose string order is date
 * order, so "newest" and "latest up to" come from ordered lookups. m_where maps a record id to its
 * child, item and day, which lets remove() reach the record without scanning. Each item keeps a
 * count that add() and remove() keep equal to its number of records.
 */
#include "standin/RecordIndex.h"

#include <algorithm>
#include <iterator>

namespace standin {

const Record& RecordIndex::add(Record record)
{
    // The place is stored before the record is moved into its day's vector below.
    m_where[record.id] = { record.studentId, record.item, record.ds };
    auto& items = m_children[record.studentId][record.item];
    ++items.count;
    auto& day = items.byDay[record.ds];
    // Appended at the end, so back() is always the latest entry of that day.
    day.push_back(std::move(record));
    return day.back();
}

// Uses find rather than operator[], so a lookup for an unknown child or item never creates empty
// entries.
const RecordIndex::ItemRecords* RecordIndex::find(const std::string& studentId, const std::string& item) const
{
    auto child = m_children.find(studentId);
    if (child == m_children.end())
        return nullptr;
    auto found = child->second.find(item);
    return found == child->second.end() ? nullptr : &found->second;
}

void RecordIndex::forEachNewest(const std::string& studentId, const std::string& item,
    const std::function<bool(const Record&)>& visit) const
{
    const ItemRecords* records = find(studentId, item);
    if (!records)
        return;
    // Walks the days from the newest key back to the oldest, and each day's entries from last
    // added to first.
    for (auto day = records->byDay.rbegin(); day != records->byDay.rend(); ++day) {
        for (auto record = day->second.rbegin(); record != day->second.rend(); ++record) {
            if (!visit(*record))
                return;
        }
    }
}

const Record* RecordIndex::latestOn(const std::string& studentId, const std::string& item, const std::string& ds) const
{
    const ItemRecords* records = find(studentId, item);
    if (!records)
        return nullptr;
    auto day = records->byDay.find(ds);
    return day == records->byDay.end() || day->second.empty() ? nullptr : &day->second.back();
}

const Record* RecordIndex::latestBetween(const std::string& studentId, const std::string& item,
    const std::string& first, const std::string& last) const
{
    const ItemRecords* records = find(studentId, item);
    if (!records)
        return nullptr;
    // upper_bound gives the first day after last; the day before it is the latest day not after
    // last. For example, with days 05-01 and 05-10, first 05-02 and last 05-09, it finds 05-01,
    // which is before first, so the result is null.
    auto after = records->byDay.upper_bound(last);
    if (after == records->byDay.begin())
        return nullptr;
    auto day = std::prev(after);
    return day->first < first || day->second.empty() ? nullptr : &day->second.back();
}

// Answers from the kept count without visiting the records.
std::size_t RecordIndex::count(const std::string& studentId, const std::string& item) const
{
    const ItemRecords* records = find(studentId, item);
    return records ? records->count : 0;
}

bool RecordIndex::remove(const std::string& studentId, const std::string& id)
{
    auto where = m_where.find(id);
    // An id that belongs to another child is refused, so one child cannot delete another child's
    // record.
    if (where == m_where.end() || where->second.studentId != studentId)
        return false;
    auto& records = m_children[studentId][where->second.item];
    auto day = records.byDay.find(where->second.ds);
    if (day == records.byDay.end())
        return false;
    auto& list = day->second;
    auto found = std::find_if(list.begin(), list.end(), [&id](const Record& r) { return r.id == id; });
    if (found == list.end())
        return false;
    list.erase(found);
    // A day left empty is erased, so lookups by day and the newest-first walk never meet an empty
    // list.
    if (list.empty())
        records.byDay.erase(day);
    --records.count;
    m_where.erase(where);
    return true;
}

void RecordIndex::clear()
{
    m_children.clear();
    m_where.clear();
}

} // namespace standin

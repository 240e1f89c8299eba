#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace standin {

// One recorded result.
struct Record {
    std::string id;
    std::string studentId;
    std::string item;
    std::string ds; // yyyy-MM-dd
    std::string score;
    std::string level; // "-1" when the item carries no grade
    std::string points; // empty when the item carries no grade
};

// Every recorded result, indexed by child, item and day, so that a request touches only the
// records it answers with however many there are.
class RecordIndex {
public:
    const Record& add(Record record);
    // Calls visit for a child's results of one item, newest day first and on one day the later
    // entry first, until visit answers false.
    void forEachNewest(const std::string& studentId, const std::string& item,
        const std::function<bool(const Record&)>& visit) const;
    // The latest result of the item on the day, or nothing.
    const Record* latestOn(const std::string& studentId, const std::string& item, const std::string& ds) const;
    // The latest result of the item on the latest day from first to last (both included).
    const Record* latestBetween(const std::string& studentId, const std::string& item, const std::string& first,
        const std::string& last) const;
    std::size_t count(const std::string& studentId, const std::string& item) const;
    bool remove(const std::string& studentId, const std::string& id);
    void clear();

private:
    struct ItemRecords {
        std::map<std::string, std::vector<Record>> byDay;
        std::size_t count { 0 };
    };
    using ChildRecords = std::unordered_map<std::string, ItemRecords>;

    const ItemRecords* find(const std::string& studentId, const std::string& item) const;

    struct Place {
        std::string studentId, item, ds;
    };

    std::unordered_map<std::string, ChildRecords> m_children;
    std::unordered_map<std::string, Place> m_where; // by record id
};

} // namespace standin

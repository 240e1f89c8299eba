#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/RecordIndex.h"
#include "standin/SentCodes.h"

namespace standin {

// The service's state in memory: parents, children, the sport-item catalogue, grade tables,
// the training plan and every recorded result. Seeded from the fixture; reset() restores it.
// Not thread-safe: the service lets readers in side by side and a writer alone.
class Store {
public:
    using json = nlohmann::json;

    explicit Store(json fixture);
    void reset();

    json* parentByUid(const std::string& uid);
    json* parentByPhone(const std::string& phone);
    json& addParent(const std::string& phone, const std::string& mainUid);
    bool removeParent(const std::string& uid);
    // The main account whose children an account follows (itself for a main account).
    json* familyHead(json& parent);
    bool isMajor(const json& parent) const;
    std::vector<std::string> childrenOf(json& parent);
    // The child a request is about: the asked one when it belongs to the parent, else the
    // parent's default child, else the first; empty when the parent has none.
    std::string childFor(json& parent, const std::string& asked);
    json& parents() { return m_state["parents"]; }

    json* student(const std::string& id);
    json* studentByNumber(const std::string& number);
    // The main account that holds a child, or nothing when the child is free to bind.
    json* holderOf(const std::string& studentId);

    const json& items() const { return m_state["items"]; }
    const json* item(const std::string& id) const;
    bool isGraded(const std::string& itemId) const;
    const json* table(const std::string& itemId) const;
    const json& plan() const { return m_state["plan"]; }
    std::vector<std::string> planItems() const;
    int planStartDaysAgo() const;
    const json& averages() const { return m_state["averages"]; }
    const json& reports() const { return m_state["reports"]; }

    // Every recorded result, graded as it was added.
    const RecordIndex& records() const { return m_records; }
    RecordIndex& records() { return m_records; }
    const Record& addRecord(const std::string& studentId, const std::string& itemId, const std::string& ds,
        const std::string& score);
    // The child's latest result of an item, or nothing.
    const Record* latestRecord(const std::string& studentId, const std::string& itemId) const;

    SentCodes& sentCodes() { return m_sentCodes; }
    // Tests fix the code that "sms" sends next (empty: random again).
    void setFixedCode(std::string code) { m_fixedCode = std::move(code); }
    const std::string& fixedCode() const { return m_fixedCode; }

    std::string nextId(const std::string& counter);

private:
    void expandRecords();

    json m_fixture;
    json m_state;
    RecordIndex m_records;
    SentCodes m_sentCodes;
    std::string m_fixedCode;
};

} // namespace standin

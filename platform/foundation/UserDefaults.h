#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/Value.h"

namespace sf {

// The user defaults store: a dictionary of small values kept in one keyed-archive file,
// dataDirectory() + "/user-defaults", which is rewritten atomically on every change.
// Values go in and come out as copies, so a caller that edits a dictionary it read or
// stored does not change the store behind its back. Safe to use from any thread.
class UserDefaults {
public:
    // The shared store; it re-reads its file when the data directory changed since last use.
    static UserDefaults& standard();

    // None when absent.
    Value objectForKey(std::string_view key) const;
    // The text, a number's description, "" otherwise.
    std::string stringForKey(std::string_view key) const;
    // Setting none removes the key. A value nested too deep to archive is refused.
    void setObject(Value value, const std::string& key);
    // Sets several keys (none removes one) in one save: a reader of the file finds all of
    // them or none.
    void setObjects(std::vector<std::pair<std::string, Value>> entries);
    void removeObjectForKey(std::string_view key);
    // Removes every key and saves. When the save fails the file is removed or emptied instead;
    // false when even that failed, so the old keys come back at the next start.
    bool removeAll();
    // Writes the file now; false when it could not be written.
    bool synchronize();
    // A new dictionary holding copies of every entry.
    Value dictionaryRepresentation() const;
    // Re-reads the file; a missing or damaged file reads as an empty store.
    void reload();

private:
    UserDefaults() = default;

    std::string filePath() const;
    void reloadLocked();
    bool saveLocked();
    // Whether the store changed.
    bool putLocked(Value value, const std::string& key);

    mutable std::mutex m_mutex;
    Value m_values = Value::dictionary();
    std::string m_directory;
    bool m_loaded = false;
};

} // namespace sf

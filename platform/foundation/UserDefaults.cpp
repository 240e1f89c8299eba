#include "foundation/UserDefaults.h"

#include "foundation/DataDirectory.h"
#include "foundation/KeyedArchive.h"

#include <cerrno>

#include <unistd.h>

namespace sf {

namespace {

// The file and the archive key share their name, like every keyed file of the application.
constexpr const char* kFileName = "user-defaults";
// It holds the phone number and the user id.
constexpr unsigned kOwnerOnly = 0600;

// A copy with its own containers all the way down; none when nested deeper than an
// archive may be (which also stops a dictionary that contains itself).
Value deepCopy(const Value& value, int depth = 0)
{
    if (value.isDictionary() || value.isArray()) {
        if (depth >= KeyedArchive::kMaxDepth)
            return {};
        Value copy = value.isDictionary() ? Value::dictionary() : Value::array();
        if (value.isDictionary()) {
            for (const auto& [key, member] : *value.dictionaryStorage()) {
                Value memberCopy = deepCopy(member, depth + 1);
                if (memberCopy.isNone())
                    return {};
                copy.set(key, std::move(memberCopy));
            }
        } else {
            for (const auto& element : *value.arrayStorage()) {
                Value elementCopy = deepCopy(element, depth + 1);
                if (elementCopy.isNone())
                    return {};
                copy.append(std::move(elementCopy));
            }
        }
        return copy;
    }
    return value;
}

} // namespace

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults;
    std::lock_guard lock(defaults.m_mutex);
    if (!defaults.m_loaded || defaults.m_directory != dataDirectory())
        defaults.reloadLocked();
    return defaults;
}

Value UserDefaults::objectForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    return deepCopy(m_values[key]);
}

std::string UserDefaults::stringForKey(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    Value value = m_values[key];
    if (value.isString() || value.isNumber())
        return value.description();
    return {};
}

void UserDefaults::setObject(Value value, const std::string& key)
{
    std::lock_guard lock(m_mutex);
    if (putLocked(std::move(value), key))
        saveLocked();
}

void UserDefaults::setObjects(std::vector<std::pair<std::string, Value>> entries)
{
    std::lock_guard lock(m_mutex);
    bool changed = false;
    for (auto& [key, value] : entries)
        changed = putLocked(std::move(value), key) || changed;
    if (changed)
        saveLocked();
}

bool UserDefaults::putLocked(Value value, const std::string& key)
{
    if (value.isNone()) {
        if (!m_values.contains(key))
            return false;
        m_values.remove(key);
        return true;
    }
    // The value sits one level below the store's own dictionary in the archive.
    Value copy = deepCopy(value, 1);
    if (copy.isNone())
        return false;
    Value current = m_values[key];
    // Equal values of different types (1 and true, 2 and 2.0) still count as a change.
    if (current.type() == copy.type() && current == copy)
        return false;
    m_values.set(key, std::move(copy));
    return true;
}

void UserDefaults::removeObjectForKey(std::string_view key)
{
    setObject(Value(), std::string(key));
}

bool UserDefaults::removeAll()
{
    std::lock_guard lock(m_mutex);
    m_values = Value::dictionary();
    if (saveLocked())
        return true;
    // The old keys (a sign-in among them) must not come back at the next start: without an
    // empty store on disk, no file or an empty one reads as empty too.
    const std::string path = filePath();
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    return ::truncate(path.c_str(), 0) == 0;
}

bool UserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    return saveLocked();
}

Value UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(m_mutex);
    return deepCopy(m_values);
}

void UserDefaults::reload()
{
    std::lock_guard lock(m_mutex);
    reloadLocked();
}

std::string UserDefaults::filePath() const
{
    return m_directory + "/" + kFileName;
}

void UserDefaults::reloadLocked()
{
    m_directory = dataDirectory();
    m_loaded = true;
    m_values = Value::dictionary();
    auto bytes = readWholeFile(filePath());
    if (!bytes)
        return;
    Value stored = KeyedArchive::unarchive(*bytes, kFileName);
    if (stored.isDictionary())
        m_values = std::move(stored);
}

bool UserDefaults::saveLocked()
{
    std::string bytes = KeyedArchive::archive(m_values, kFileName);
    return !bytes.empty() && writeFileAtomically(filePath(), bytes, kOwnerOnly);
}

} // namespace sf

/*
 * Stores passwords as a two-level dictionary, service then account, in one keyed-archive file.
 * Every call loads the whole file under a single process-wide mutex. A write re-archives all items
 * and replaces the file atomically with owner-only mode.
 */
#include "foundation/Keychain.h"

#include <mutex>

#include "foundation/DataDirectory.h"
#include "foundation/KeyedArchive.h"
#include "foundation/Value.h"

namespace sf {

namespace {

constexpr const char* kFileName = "keychain";
constexpr unsigned kOwnerOnly = 0600;

// Serialises read-modify-write cycles so two writers cannot drop each other's items.
std::mutex& keychainMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string keychainPath()
{
    return dataDirectory() + "/" + kFileName;
}

// The items as {service: {account: password}}; empty when the file is missing or damaged.
Value loadItems()
{
    auto bytes = readWholeFile(keychainPath());
    // A missing file, a wrong key, a bad checksum or a non-dictionary root all yield an empty
    // dictionary. The next setPassword then writes a file holding only its own item.
    Value items = bytes ? KeyedArchive::unarchive(*bytes, kFileName) : Value();
    return items.isDictionary() ? items : Value::dictionary();
}

} // namespace

std::optional<std::string> Keychain::passwordForService(const std::string& service, const std::string& account)
{
    std::lock_guard lock(keychainMutex());
    Value password = loadItems()[service][account];
    if (!password.isString())
        return std::nullopt;
    return password.string();
}

bool Keychain::setPassword(const std::string& password, const std::string& service, const std::string& account)
{
    std::lock_guard lock(keychainMutex());
    Value items = loadItems();
    Value accounts = items[service];
    // A service entry that is absent or not a dictionary gets a fresh dictionary.
    if (!accounts.isDictionary()) {
        accounts = Value::dictionary();
        items.set(service, accounts);
    }
    accounts.set(account, password);
    std::string bytes = KeyedArchive::archive(items, kFileName);
    // An empty archive means the items could not be encoded, and that counts as a write failure
    // just like a failed file write.
    return !bytes.empty() && writeFileAtomically(keychainPath(), bytes, kOwnerOnly);
}

} // namespace sf

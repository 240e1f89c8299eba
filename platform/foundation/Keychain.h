#pragma once

#include <optional>
#include <string>

namespace sf {

// Generic passwords by service and account, the stand-in for the phone's keychain. They
// live in one keyed-archive file, dataDirectory() + "/keychain", readable by the owner only
// (mode 0600 from the moment it is created). Passwords are never logged.
class Keychain {
public:
    // Nothing when no such item exists or the file cannot be read.
    static std::optional<std::string> passwordForService(const std::string& service, const std::string& account);
    // Adds or replaces the item; false when the file could not be written.
    static bool setPassword(const std::string& password, const std::string& service, const std::string& account);
};

} // namespace sf

/*
 * Builds the one process-wide Settings from built-in defaults and the environment, and from
 * command-line options when load() is called. All three go through one shared field table.
 */
#include "CommonProject/Src/Helper/Settings.h"

#include <cstdlib>

#include "foundation/SettingFields.h"

namespace {

using Field = sf::SettingField<Settings>;

// Each entry ties a setting's name to its member, a placeholder and a help line. The trailing true
// is set only on the two key entries.
constexpr Field kFields[] = {
    { "service", &Settings::service, "URL", "service base address" },
    { "digest_key", &Settings::digestKey, "KEY", "request-digest key", true },
    { "analytics_key", &Settings::analyticsKey, "KEY", "application key (analytics, share sheet, feedback, push)", true },
    { "keychain_service", &Settings::keychainService, "NAME", "keychain service name" },
    { "client_version", &Settings::clientVersion, "VERSION", "client version sent to the service" },
    { "data_dir", &Settings::dataDir, "DIR", "data directory (user defaults, keychain, documents)" },
    { "demo_phone", &Settings::demoPhone, "NUMBER", "demo account's phone number" },
    { "demo_code", &Settings::demoCode, "CODE", "demo account's fixed code" },
    { "contact_qq", &Settings::contactQQ, "NUMBER", "QQ number on the contact page" },
    { "guide_address", &Settings::guideAddress, "URL", "default address of a sport item's guide" },
    { "tile_address", &Settings::tileAddress, "URL", "map tile address ({z}, {x} and {y} filled in)" },
    { "geocoder_address", &Settings::geocoderAddress, "URL", "reverse geocoding address" },
    { "location", &Settings::location, "LAT,LON", "the device's position (none when unset)" },
};

std::string defaultDataDir()
{
    // With HOME set and not empty, the data lives under $HOME/.local/share/schoolfit; otherwise it
    // lives in a folder relative to the working directory.
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/schoolfit";
    return "schoolfit-data";
}

} // namespace

Settings& Settings::current()
{
    // Initialised once, on first use. The default data directory is set before the environment is
    // read, so an environment value can replace it. Options apply only through load().
    static Settings settings = [] {
        Settings s;
        s.dataDir = defaultDataDir();
        s.loadEnvironment();
        return s;
    }();
    return settings;
}

void Settings::loadEnvironment()
{
    sf::SettingFields::readEnvironment<Settings>(*this, kFields);
}

std::vector<std::string> Settings::load(int argc, const char* const* argv, std::string* error)
{
    loadEnvironment();
    return sf::SettingFields::readArguments<Settings>(*this, kFields, argc, argv, error);
}

std::string Settings::usage()
{
    // A fresh Settings is used instead of current(), so the help lists the built-in defaults
    // rather than values taken from the environment.
    Settings defaults;
    defaults.dataDir = defaultDataDir();
    return sf::SettingFields::usage<Settings>(defaults, kFields);
}

std::string Settings::serviceBase() const
{
    std::string base = service;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/";
}

#include "CommonProject/Src/Helper/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

struct Field {
    const char* name;
    std::string Settings::*member;
    // What the value is, for --help.
    const char* value;
    const char* meaning;
    bool secret { false };
};

constexpr Field kFields[] = {
    { "service", &Settings::service, "URL", "service base address" },
    { "digest_key", &Settings::digestKey, "KEY", "request-digest key", true },
    { "analytics_key", &Settings::analyticsKey, "KEY", "analytics key", true },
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

std::string environmentName(std::string_view name)
{
    std::string result = "SCHOOLFIT_";
    for (char c : name)
        result += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return result;
}

std::string optionName(std::string_view name)
{
    std::string result = "--";
    for (char c : name)
        result += c == '_' ? '-' : c;
    return result;
}

std::string defaultDataDir()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/schoolfit";
    return "schoolfit-data";
}

} // namespace

Settings& Settings::current()
{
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
    for (const auto& field : kFields) {
        if (const char* value = std::getenv(environmentName(field.name).c_str()))
            this->*field.member = value;
    }
}

std::vector<std::string> Settings::load(int argc, const char* const* argv, std::string* error)
{
    loadEnvironment();
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool taken = false;
        for (const auto& field : kFields) {
            std::string option = optionName(field.name);
            if (arg == option && i + 1 < argc) {
                this->*field.member = argv[++i];
                taken = true;
            } else if (arg == option && error) {
                // Without a place for the error the option is left for the caller to refuse.
                if (error->empty())
                    *error = option + " needs a value";
                taken = true;
            } else if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=') {
                this->*field.member = std::string(arg.substr(option.size() + 1));
                taken = true;
            }
            if (taken)
                break;
        }
        if (!taken)
            rest.emplace_back(arg);
    }
    return rest;
}

std::string Settings::usage()
{
    Settings defaults;
    defaults.dataDir = defaultDataDir();
    constexpr std::size_t kColumn = 26;
    std::string text = "Settings (--name VALUE or --name=VALUE; an option wins over its environment variable,\n"
                       "which wins over the default):\n";
    for (const auto& field : kFields) {
        std::string option = optionName(field.name) + " " + field.value;
        option.resize(std::max(option.size() + 1, kColumn), ' ');
        text += "  " + option + field.meaning + "\n";
        text += std::string(kColumn + 2, ' ') + environmentName(field.name) + ", default "
            + (field.secret                            ? std::string("built in")
                    : (defaults.*field.member).empty() ? std::string("none")
                                                       : defaults.*field.member)
            + "\n";
    }
    return text;
}

std::string Settings::serviceBase() const
{
    std::string base = service;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/";
}

#include "CommonProject/Src/Helper/Settings.h"

#include <cstdlib>
#include <string_view>

namespace {

struct Field {
    const char* name;
    std::string Settings::*member;
};

constexpr Field kFields[] = {
    { "service", &Settings::service },
    { "digest_key", &Settings::digestKey },
    { "analytics_key", &Settings::analyticsKey },
    { "keychain_service", &Settings::keychainService },
    { "client_version", &Settings::clientVersion },
    { "data_dir", &Settings::dataDir },
    { "demo_phone", &Settings::demoPhone },
    { "demo_code", &Settings::demoCode },
    { "contact_qq", &Settings::contactQQ },
    { "guide_address", &Settings::guideAddress },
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

std::vector<std::string> Settings::load(int argc, const char* const* argv)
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

std::string Settings::serviceBase() const
{
    std::string base = service;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/";
}

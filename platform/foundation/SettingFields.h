#pragma once

#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

// The generic side of a configuration struct of text fields: each field is read from the
// environment as SCHOOLFIT_<NAME> and from the command line as --name VALUE or --name=VALUE
// (an option wins over its environment variable, which wins over the default).
template <typename Config>
struct SettingField {
    const char* name; // lower case with underscores: "data_dir"
    std::string Config::*member;
    const char* value; // what the value is, for the usage text: "DIR"
    const char* meaning;
    bool secret { false }; // shown as "built in", never its value (an empty default as "none")
};

namespace SettingFields {

std::string environmentName(std::string_view name);
std::string optionName(std::string_view name);

// The usage text: each option, its value and meaning, then its variable and default.
// defaults[i] is field i's default as shown (secret ones are not read).
std::string usage(std::span<const char* const> names, std::span<const char* const> values,
    std::span<const char* const> meanings, std::span<const std::string> defaults);

template <typename Config>
void readEnvironment(Config& config, std::span<const SettingField<Config>> fields)
{
    for (const auto& field : fields) {
        if (const char* value = std::getenv(environmentName(field.name).c_str()))
            config.*field.member = value;
    }
}

// Takes the options of the fields out of argv[1..]; returns the arguments it did not take.
// An option given without its value sets error (without error it is left among the rest).
template <typename Config>
std::vector<std::string> readArguments(Config& config, std::span<const SettingField<Config>> fields, int argc,
    const char* const* argv, std::string* error)
{
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool taken = false;
        for (const auto& field : fields) {
            std::string option = optionName(field.name);
            if (arg == option && i + 1 < argc) {
                config.*field.member = argv[++i];
                taken = true;
            } else if (arg == option && error) {
                if (error->empty())
                    *error = option + " needs a value";
                taken = true;
            } else if (arg.size() > option.size() && arg.starts_with(option) && arg[option.size()] == '=') {
                config.*field.member = std::string(arg.substr(option.size() + 1));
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

template <typename Config>
std::string usage(const Config& defaults, std::span<const SettingField<Config>> fields)
{
    std::vector<const char*> names, values, meanings;
    std::vector<std::string> shown;
    for (const auto& field : fields) {
        names.push_back(field.name);
        values.push_back(field.value);
        meanings.push_back(field.meaning);
        const std::string& value = defaults.*field.member;
        shown.push_back(field.secret ? std::string("built in") : value.empty() ? std::string("none")
                                                                               : value);
    }
    return usage(names, values, meanings, shown);
}

} // namespace SettingFields

} // namespace sf

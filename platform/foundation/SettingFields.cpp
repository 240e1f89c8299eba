/*
 * Derives the environment and command-line spellings of a setting name and lays out the usage
 * text. The usage text is built from parallel arrays, where index i of each array describes the
 * same field. For example, "data_dir" becomes SCHOOLFIT_DATA_DIR and --data-dir.
 */
#include "foundation/SettingFields.h"

#include <algorithm>

namespace sf::SettingFields {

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

std::string usage(std::span<const char* const> names, std::span<const char* const> values,
    std::span<const char* const> meanings, std::span<const std::string> defaults)
{
    constexpr std::size_t kColumn = 26;
    std::string text = "Settings (--name VALUE or --name=VALUE; an option wins over its environment variable,\n"
                       "which wins over the default):\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string option = optionName(names[i]) + " " + values[i];
        // Pads the option out to the meanings column, but leaves at least one space when the
        // option is already longer than the column.
        option.resize(std::max(option.size() + 1, kColumn), ' ');
        text += "  " + option + meanings[i] + "\n";
        // Indented by kColumn plus the two leading spaces, so the variable line starts under the
        // meaning.
        text += std::string(kColumn + 2, ' ') + environmentName(names[i]) + ", default " + defaults[i] + "\n";
    }
    return text;
}

} // namespace sf::SettingFields

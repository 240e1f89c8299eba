/*
 * Text helpers: blank checks, minute-second durations, a float cut to a number of places without
 * rounding up, the sex code table, clearing the user defaults and JSON conversion.
 */
#include "CommonProject/Src/Helper/PreHelper+Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/UserDefaults.h"

namespace {

// Increments a decimal digit string by one unit in its last place ("1.99" to "2.00").
std::string incrementMagnitude(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.')
            continue;
        if (digits[i] < '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // Carries past the top digit: "9.9" becomes "10.0".
    return "1" + digits;
}

std::string trimTrailingZeros(std::string text)
{
    // Without a point there is no fraction, so "100" keeps its zeros.
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

bool PreHelper::isBlankString(const sf::Value& value)
{
    if (value.isNone() || value.isNull())
        return true;
    std::string text = value.description();
    // Text that is empty or holds only spaces and tabs counts as blank.
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string PreHelper::handerData(const sf::Value& seconds)
{
    if (isBlankString(seconds))
        return "00:00";
    long long n = seconds.intValue();
    char buffer[64];
    // Minutes are not capped at 60: 3725 gives "62:05".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", n / 60, n % 60);
    return buffer;
}

std::string PreHelper::notRounding(float price, int position)
{
    if (!std::isfinite(price))
        return "NaN";
    // The single-precision value's own shortest decimal text is the number rounded.
    char buffer[128];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed);
    if (ec != std::errc())
        return "NaN";
    std::string text(buffer, end);
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.erase(0, 1);

    bool droppedNonZero = false;
    if (std::size_t point = text.find('.'); point != std::string::npos) {
        // A negative position keeps no fraction digits.
        std::size_t keep = static_cast<std::size_t>(std::max(position, 0));
        std::string fraction = text.substr(point + 1);
        if (keep < fraction.size()) {
            // Only the cut digits matter here; a non-zero one marks that the value was shortened.
            droppedNonZero = fraction.find_first_not_of('0', keep) != std::string::npos;
            fraction.resize(keep);
        }
        text = fraction.empty() ? text.substr(0, point) : text.substr(0, point) + "." + fraction;
    }
    // Rounding down moves a negative number away from zero.
    if (negative && droppedNonZero)
        text = incrementMagnitude(text);
    // Example at 2 places: 1.239 gives "1.23", and -1.231 gives "1.23" then "1.24", so "-1.24";
    // -0.001 gives "-0.01".
    text = trimTrailingZeros(text);
    // Zero loses its sign: -0.0 prints as "-0" and returns "0".
    if (text.empty() || text == "0")
        return "0";
    return negative ? "-" + text : text;
}

sf::Value PreHelper::getSexDic()
{
    // The keys are the sex codes as text: "1" male, "2" female, "3" unknown.
    return sf::Value::dictionary({ { "1", "男" }, { "2", "女" }, { "3", "未知" } });
}

bool PreHelper::clearUserDefaults()
{
    // Removing every key also writes the empty store.
    return sf::UserDefaults::standard().removeAll();
}

std::string PreHelper::dictionaryToJson(const sf::Value& dictionary)
{
    return dictionary.toJson(true);
}

sf::Value PreHelper::dictionaryWithJsonString(const sf::Value& text)
{
    // Anything but a string gives the empty value instead of being parsed.
    if (text.isNone() || !text.isString())
        return {};
    return sf::Value::parseJson(text.string());
}

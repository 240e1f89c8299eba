/*
 * Formats a decimal amount as currency: fixed places come from DecimalNumber, the sign is split
 * off, thousands commas go into the whole part, then the matching prefix and suffix are added with
 * "%@" swapped for the symbol.
 */
#include "CommonProject/Src/Helper/NSNumberFormatter+Helper.h"

namespace {

std::string withSymbol(const std::string& pattern, const std::string& symbol)
{
    std::string text = pattern;
    // The search resumes after the inserted symbol, so a symbol that itself contains "%@" is not
    // expanded again.
    for (std::size_t at = text.find("%@"); at != std::string::npos; at = text.find("%@", at + symbol.size()))
        text.replace(at, 2, symbol);
    return text;
}

} // namespace

std::string NumberFormatter::stringFromNumber(const DecimalNumber& number) const
{
    std::string fixed = number.fixedString(fractionDigits);
    bool negative = !fixed.empty() && fixed[0] == '-';
    if (negative)
        fixed.erase(0, 1);
    std::size_t point = fixed.find('.');
    std::string whole = fixed.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes before each digit whose remaining count is a multiple of three: "1234567"
        // becomes "1,234,567".
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    if (point != std::string::npos)
        grouped += fixed.substr(point);
    if (negative)
        return withSymbol(negativePrefix, currencySymbol) + grouped + withSymbol(negativeSuffix, currencySymbol);
    return withSymbol(positivePrefix, currencySymbol) + grouped + withSymbol(positiveSuffix, currencySymbol);
}

NumberFormatter NumberFormatter::RMBFormatter()
{
    NumberFormatter formatter;
    formatter.locale = "zh_CN";
    formatter.currencySymbol = "¥";
    formatter.negativePrefix = "-%@";
    formatter.negativeSuffix = "";
    return formatter;
}

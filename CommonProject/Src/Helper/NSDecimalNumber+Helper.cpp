/*
 * Exact decimal arithmetic on digit strings: fromString parses text into a sign, digits and an
 * exponent, rounded cuts digits in either of two modes, and fixedString and stringValue print the
 * result. The helper sends a double through "%.6f" text so that amounts are rounded up in decimal.
 */
#include "CommonProject/Src/Helper/NSDecimalNumber+Helper.h"

#include <cstdio>

#include "CommonProject/Src/Helper/NSNumberFormatter+Helper.h"

namespace {

std::string withoutLeadingZeros(std::string digits)
{
    // An all-zero string keeps one "0", so the digits are never empty.
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

// Adds one to a string of decimal digits.
std::string incremented(std::string digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    // All nines carry into a new leading digit: "999" becomes "1000".
    return "1" + digits;
}

} // namespace

DecimalNumber DecimalNumber::fromString(const std::string& text)
{
    DecimalNumber number;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number.m_negative = text[i++] == '-';
    std::string whole, fraction;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        whole += text[i++];
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            fraction += text[i++];
    }
    // Trailing characters or no digits at all, as in "", "." or "12a", give the default zero.
    if (i != text.size() || (whole.empty() && fraction.empty()))
        return {};
    // For "-12.3450": whole "12", fraction "3450", digits "123450", exponent -4.
    number.m_digits = withoutLeadingZeros(whole + fraction);
    number.m_exponent = -static_cast<int>(fraction.size());
    return number;
}

bool DecimalNumber::isZero() const
{
    return m_digits == "0";
}

DecimalNumber DecimalNumber::rounded(int places, int mode) const
{
    // A number already at or under the requested places is returned unchanged and never padded.
    if (-m_exponent <= places)
        return *this;
    std::size_t cut = static_cast<std::size_t>(-m_exponent - places);
    std::string padded = m_digits;
    // Zeros go in front so that at least one digit is kept: digits "5" at exponent -3 cut by 2
    // become "005", keeping "0" and dropping "05".
    if (padded.size() <= cut)
        padded.insert(0, cut + 1 - padded.size(), '0');
    std::string kept = padded.substr(0, padded.size() - cut);
    std::string dropped = padded.substr(padded.size() - cut);

    bool droppedNonZero = dropped.find_first_not_of('0') != std::string::npos;
    bool up = false;
    if (mode == 0) {
        // Toward +infinity: a negative number simply drops digits, which moves it up.
        up = droppedNonZero && !m_negative;
    } else if (dropped[0] > '5') {
        up = true;
    } else if (dropped[0] == '5') {
        bool exactHalf = dropped.find_first_not_of('0', 1) == std::string::npos;
        // For example, 12.3450 to 2 places: kept is "1234" and dropped is "50", an exact half
        // after an even 4, so the result is 12.34; mode 0 gives 12.35.
        up = !exactHalf || (kept.back() - '0') % 2 == 1;
    }

    DecimalNumber result;
    result.m_negative = m_negative;
    result.m_digits = withoutLeadingZeros(up ? incremented(kept) : kept);
    result.m_exponent = -places;
    return result;
}

DecimalNumber DecimalNumber::roundedUp(int scale) const
{
    return rounded(scale, 0);
}

std::string DecimalNumber::fixedString(int places) const
{
    DecimalNumber r = rounded(places, 1);
    std::string digits = r.m_digits;
    int exponent = r.m_exponent;
    // Fewer places than asked are padded: 12.3 at 2 places becomes digits "1230" with exponent -2,
    // printed as "12.30".
    if (exponent > -places) {
        const int padding = exponent + places;
        digits.append(static_cast<std::size_t>(padding), '0');
        exponent = -places;
    }
    std::size_t fraction = static_cast<std::size_t>(-exponent);
    if (digits.size() <= fraction)
        digits.insert(0, fraction + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - fraction);
    if (fraction > 0)
        text += "." + digits.substr(digits.size() - fraction);
    return r.isNegative() ? "-" + text : text;
}

std::string DecimalNumber::stringValue() const
{
    if (m_exponent >= 0)
        return (isNegative() ? "-" : "") + (isZero() ? "0" : m_digits + std::string(static_cast<std::size_t>(m_exponent), '0'));
    std::string text = fixedString(-m_exponent);
    // Trailing zeros after the point say nothing.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

DecimalNumber DecimalNumberHelper::ceilingDecimalNumber(double number, int scale)
{
    char text[400];
    // printf first rounds the double to 6 places: 1.2345 at scale 2 becomes "1.234500", then 1.24.
    std::snprintf(text, sizeof text, "%.6f", number);
    return DecimalNumber::fromString(text).roundedUp(scale);
}

std::string DecimalNumberHelper::stringOfCeilingDecimalNumber(double number, int scale)
{
    return ceilingDecimalNumber(number, scale).fixedString(2);
}

std::string DecimalNumberHelper::currencyStringOfCeilingDecimalNumber(double number, int scale)
{
    return NumberFormatter::RMBFormatter().stringFromNumber(ceilingDecimalNumber(number, scale));
}

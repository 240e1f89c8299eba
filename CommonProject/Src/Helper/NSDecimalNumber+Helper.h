#pragma once

#include <cstdint>
#include <string>

// A decimal number as its digits: sign, the digits as an integer and a power of ten. It is
// made from text and rounded in decimal, so no binary floating point enters its arithmetic.
class DecimalNumber {
public:
    DecimalNumber() = default;
    // Text such as "-12.3450"; anything that is not a plain decimal gives zero.
    static DecimalNumber fromString(const std::string& text);

    bool isNegative() const { return m_negative && !isZero(); }
    bool isZero() const;
    // Rounded toward positive infinity to `scale` places after the point (a negative scale
    // rounds to tens, hundreds...). Places it already lacks are not added.
    DecimalNumber roundedUp(int scale) const;
    // Rounded to the nearest with `places` after the point, a tie to the even digit (the rule
    // printf applies to the exact value); always shows exactly that many places.
    std::string fixedString(int places) const;
    // The plain text of the number: "-12.345".
    std::string stringValue() const;

private:
    // Keeps `places` digits after the point: mode 0 toward +infinity, 1 nearest with ties to even.
    DecimalNumber rounded(int places, int mode) const;

    bool m_negative { false };
    std::string m_digits { "0" }; // no leading zeros, at least one digit
    int m_exponent { 0 }; // value = digits × 10^exponent
};

// Decimal rounding and currency texts for amounts.
class DecimalNumberHelper {
public:
    DecimalNumberHelper() = delete;

    // The number as "%.6f" text, rounded up to `scale` places.
    static DecimalNumber ceilingDecimalNumber(double number, int scale);
    // That rounded number as "%.2f" text.
    static std::string stringOfCeilingDecimalNumber(double number, int scale);
    // That rounded number as renminbi: "¥1,234.57", "-¥0.50".
    static std::string currencyStringOfCeilingDecimalNumber(double number, int scale);
};

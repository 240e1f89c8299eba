#pragma once

#include <string>

#include "CommonProject/Src/Helper/NSDecimalNumber+Helper.h"

// A currency formatter for one locale: grouped integer digits, two places, the currency symbol
// before the amount. "%@" in a prefix or suffix stands for the currency symbol.
class NumberFormatter {
public:
    std::string locale { "zh_CN" };
    std::string currencySymbol { "¥" };
    std::string positivePrefix { "%@" };
    std::string positiveSuffix;
    std::string negativePrefix { "-%@" };
    std::string negativeSuffix;
    int fractionDigits { 2 };

    std::string stringFromNumber(const DecimalNumber& number) const;

    // The renminbi formatter: locale "zh_CN", currency style, a minus sign then the symbol for negatives.
    static NumberFormatter RMBFormatter();
};

/*
 * Checks the decimal helpers that round a double up at a given scale and render the result three
 * ways: as plain text, as two-place fixed text and as currency text. It also checks how fixed text
 * breaks ties, and what text or doubles that are not numbers give.
 */
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/NSDecimalNumber+Helper.h"
#include "CommonProject/Src/Helper/NSNumberFormatter+Helper.h"

namespace {

TEST(DecimalHelper, RoundsUpInDecimalThenFormats)
{
    // One input and its three expected renderings. A negative scale rounds to tens, so 155 at
    // scale -1 becomes 160.
    struct Case {
        double number;
        int scale;
        const char* rounded;
        const char* fixed;
        const char* currency;
    };
    // Rounding goes up toward positive infinity, so -1.234 becomes -1.23 and -0.004 becomes 0.
    // 1.2345 rounds up to 1.235, and the two-place text of 1.235 is 1.24.
    const Case cases[] = {
        // 0.1 + 0.2 is 0.30000000000000004 in binary; its "%.6f" text is 0.300000 and stays.
        { 0.1 + 0.2, 2, "0.3", "0.30", "¥0.30" },
        { 1.001, 2, "1.01", "1.01", "¥1.01" },
        { 2.675, 2, "2.68", "2.68", "¥2.68" },
        { 1.2, 0, "2", "2.00", "¥2.00" },
        { 1234567.891, 2, "1234567.9", "1234567.90", "¥1,234,567.90" },
        { -1.234, 2, "-1.23", "-1.23", "-¥1.23" },
        { -0.004, 2, "0", "0.00", "¥0.00" },
        { 19.9999999, 2, "20", "20.00", "¥20.00" },
        { 155, -1, "160", "160.00", "¥160.00" },
        { 1.2345, 3, "1.235", "1.24", "¥1.24" },
        { 1.2251, 3, "1.226", "1.23", "¥1.23" },
        { 0, 2, "0", "0.00", "¥0.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(DecimalNumberHelper::ceilingDecimalNumber(c.number, c.scale).stringValue(), c.rounded);
        EXPECT_EQ(DecimalNumberHelper::stringOfCeilingDecimalNumber(c.number, c.scale), c.fixed);
        EXPECT_EQ(DecimalNumberHelper::currencyStringOfCeilingDecimalNumber(c.number, c.scale), c.currency);
    }
}

// 9.995 is a tie at two places whose even neighbour carries into the units, giving 10.00. An
// infinite double gives 0.00, like a text that is not a number.
TEST(DecimalHelper, FixedTextTiesGoToEvenAndTextsThatAreNotNumbersAreZero)
{
    EXPECT_EQ(DecimalNumber::fromString("1.225").fixedString(2), "1.22");
    EXPECT_EQ(DecimalNumber::fromString("1.235").fixedString(2), "1.24");
    EXPECT_EQ(DecimalNumber::fromString("9.995").fixedString(2), "10.00");
    EXPECT_EQ(DecimalNumber::fromString("abc").stringValue(), "0");
    EXPECT_EQ(DecimalNumberHelper::stringOfCeilingDecimalNumber(1.0 / 0.0, 2), "0.00");
    auto formatter = NumberFormatter::RMBFormatter();
    EXPECT_EQ(formatter.locale, "zh_CN");
    EXPECT_EQ(formatter.negativePrefix, "-%@");
    EXPECT_EQ(formatter.negativeSuffix, "");
}

} // namespace

/*
 * Pins small PreHelper text helpers: blank detection, seconds shown as minutes and seconds,
 * rounding down to a number of places, the sex lookup table and JSON round trips.
 */
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Text.h"

using sf::Value;

TEST(PreHelperText, BlankTest)
{
    struct Case {
        Value value;
        bool blank;
    };
    // Spaces and tabs count as blank but a newline does not. The number 0 is not blank.
    const Case cases[] = { { Value(), true }, { Value::null(), true }, { "", true }, { "  \t ", true },
        { "\n", false }, { " a ", false }, { 0, false } };
    for (const auto& c : cases)
        EXPECT_EQ(PreHelper::isBlankString(c.value), c.blank) << c.value.description();
}

TEST(PreHelperText, SecondsAsMinutesAndSeconds)
{
    struct Case {
        Value value;
        const char* text;
    };
    // Missing or unparsable input gives 00:00. Minutes are not capped at 59, so 6000 gives 100:00,
    // and "75.0" gives 01:15.
    const Case cases[] = { { "", "00:00" }, { Value(), "00:00" }, { "65", "01:05" }, { "6000", "100:00" },
        { "75.0", "01:15" }, { "abc", "00:00" }, { 59, "00:59" } };
    for (const auto& c : cases)
        EXPECT_EQ(PreHelper::handerData(c.value), c.text) << c.value.description();
}

TEST(PreHelperText, RoundingDown)
{
    struct Case {
        float value;
        int places;
        const char* text;
    };
    // Rounds toward negative infinity, not toward zero: -1.5 gives -2 and -0.4 gives -1. Trailing
    // zeros are dropped, so 0.0 at two places is "0".
    const Case cases[] = { { 14.9f, 0, "14" }, { 12.0f, 0, "12" }, { 2.3f, 1, "2.3" }, { 1.99f, 1, "1.9" },
        { -1.5f, 0, "-2" }, { -2.0f, 0, "-2" }, { 0.25f, 1, "0.2" }, { 270.0f * 1.5f, 0, "405" },
        { 0.0f, 2, "0" }, { -0.4f, 0, "-1" } };
    for (const auto& c : cases)
        EXPECT_EQ(PreHelper::notRounding(c.value, c.places), c.text) << c.value << " " << c.places;
}

TEST(PreHelperText, SexTableAndJson)
{
    Value sexes = PreHelper::getSexDic();
    EXPECT_EQ(sexes["1"].string(), "男");
    EXPECT_EQ(sexes["2"].string(), "女");
    EXPECT_EQ(sexes["3"].string(), "未知");
    // Each call builds a fresh dictionary, so changing one cannot affect later calls.
    EXPECT_FALSE(PreHelper::getSexDic().isSameObject(sexes));

    Value parsed = PreHelper::dictionaryWithJsonString(PreHelper::dictionaryToJson(sexes));
    EXPECT_EQ(parsed, sexes);
    parsed.set("4", "x");
    EXPECT_EQ(parsed.count(), 4u);
    // Missing or malformed JSON gives none rather than an empty dictionary.
    EXPECT_TRUE(PreHelper::dictionaryWithJsonString(Value()).isNone());
    EXPECT_TRUE(PreHelper::dictionaryWithJsonString("{oops").isNone());
}

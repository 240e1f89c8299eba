/*
 * Covers sf::Value outside JSON text. Assignment shares one dictionary, keys iterate in byte
 * order, numbers and data have fixed description formats, text converts to its leading number,
 * malformed JSON yields None, and well-formed JSON round-trips.
 */
#include <gtest/gtest.h>

#include "foundation/Value.h"

using sf::Value;

TEST(Value, DictionariesAreSharedByReference)
{
    // Copying a Value makes b refer to the same dictionary, so a set through b is visible through
    // a; only shallowCopy makes a separate object.
    Value a = Value::dictionary();
    Value b = a;
    b.set("k", "v");
    EXPECT_EQ(a["k"].string(), "v");
    EXPECT_TRUE(a.isSameObject(b));
    EXPECT_FALSE(a.shallowCopy().isSameObject(a));
}

TEST(Value, KeysEnumerateInAscendingByteOrder)
{
    // In byte order, "B" (0x42) and "_" (0x5F) sort before "a" (0x61) and "b", which gives "B_ab".
    Value d = Value::dictionary({ { "b", 1 }, { "a", 2 }, { "B", 3 }, { "_", 4 } });
    std::string order;
    for (const auto& [key, value] : *d.dictionaryStorage())
        order += key;
    EXPECT_EQ(order, "B_ab");
}

TEST(Value, NumbersDescribeInShortestDecimal)
{
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = { { 200, "200" }, { 1.5, "1.5" }, { true, "1" }, { false, "0" }, { 0.1, "0.1" },
        { -3, "-3" }, { 12.0, "12" } };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.description(), c.text);
}

TEST(Value, DataDescribesAsGroupedHex)
{
    EXPECT_EQ(Value(sf::Data {}).description(), "<>");
    EXPECT_EQ(Value(sf::Data { { 0x0a, 0x1b, 0x2c, 0x3d, 0xff } }).description(), "<0a1b2c3d ff>");
}

TEST(Value, TextReadsItsLeadingNumber)
{
    // Reading skips leading spaces and stops at the first character that cannot continue the
    // number: " 12.7abc" gives 12 and "abc" gives 0. An overflowing exponent clamps to the largest
    // long long.
    EXPECT_EQ(Value("200").intValue(), 200);
    EXPECT_EQ(Value(" 12.7abc").intValue(), 12);
    EXPECT_EQ(Value("abc").intValue(), 0);
    EXPECT_DOUBLE_EQ(Value("-1.5e2x").doubleValue(), -150);
    EXPECT_EQ(Value("1e999").intValue(), std::numeric_limits<long long>::max());
}

TEST(Value, MalformedJsonGivesNone)
{
    // The last text is 100000 opening brackets, far past the nesting cap.
    for (const std::string& text : std::vector<std::string> { "", "{", "[1,]", "nul", "{\"a\":}", std::string(100000, '[') })
        EXPECT_TRUE(Value::parseJson(text).isNone()) << text.substr(0, 20);
}

TEST(Value, JsonRoundTrip)
{
    Value v = Value::parseJson(R"({"header":{"code":"200","msg":null},"data":{"list":[1,2.5,true,"x"]}})");
    ASSERT_TRUE(v.isDictionary());
    EXPECT_TRUE(v["header"]["msg"].isNull());
    EXPECT_EQ(v["data"]["list"].count(), 4u);
    // Writing and then parsing again must give a Value equal to the one parsed first.
    EXPECT_EQ(Value::parseJson(v.toJson()), v);
}

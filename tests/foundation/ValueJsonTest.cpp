/*
 * Checks how sf::Value reads and writes JSON. Both parseJson and parseCleanedJson must accept and
 * refuse the same texts, and a refusal gives a None value. Dictionaries keep their members sorted
 * by key however they are filled: by parsing (where the last of a repeated key is kept), by set
 * and remove, or by editing dictionaryStorage directly. toJson output is compared with
 * nlohmann::json dumping an equivalent tree, in both compact and four-space indented form, while
 * cleaned reading is checked to turn each scalar into its description text.
 */
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/Value.h"

using sf::Value;

namespace {

// Builds depth opening brackets followed by as many closing ones, so nested(2) is "[[]]", an array
// nested depth levels deep.
std::string nested(std::size_t depth)
{
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(ValueJson, ReadsWhatAStrictReaderReads)
{
    struct Case {
        std::string text;
        bool accepted;
    };
    // Each text goes to both readers, and accepted means the result is not None. The nested(256)
    // and nested(257) pair pins the nesting limit at exactly 256 levels.
    const Case cases[] = {
        { "\xEF\xBB\xBF{\"a\":1}", true }, // a byte-order mark is skipped
        { "{\"a\":\"x\\u0000y\"}", true }, // an escaped zero byte is a character
        { "[123456789012345678901234567890]", true }, // too wide for 64 bits: a real
        { "5", true },
        { nested(256), true },
        { nested(257), false }, // nesting is capped
        { "{\"a\":\"x\ty\"}", false }, // raw control characters in a text
        { "[\"\\ud800\"]", false }, // a lone surrogate
        { "[1e400]", false },
        { "[\"\xff\"]", false }, // invalid UTF-8
        { "{\"a\":1} x", false },
        { "", false },
    };
    for (const auto& c : cases) {
        // substr(0, 40) keeps the failure message short, because nested(257) is 514 characters
        // long.
        EXPECT_EQ(Value::parseJson(c.text).isNone(), !c.accepted) << c.text.substr(0, 40);
        EXPECT_EQ(Value::parseCleanedJson(c.text).isNone(), !c.accepted) << c.text.substr(0, 40);
    }
    // The expected string is built with an explicit length of 3, because a plain literal would end
    // at the zero byte that the escape must keep.
    EXPECT_EQ(Value::parseJson("{\"a\":\"x\\u0000y\"}")["a"].string(), std::string("x\0y", 3));
    // An integer wider than 64 bits is read as a Real; it is neither refused nor cut short.
    EXPECT_TRUE(Value::parseJson("[123456789012345678901234567890]")[0].type() == Value::Type::Real);
}

TEST(ValueJson, OfRepeatedKeysTheLastWinsAndKeysStaySorted)
{
    // Top-level "b" and nested "z" each appear twice. A count of 3 and the values 3 show that the
    // later member replaces the earlier, and toJson then writes the keys in sorted order.
    Value v = Value::parseJson(R"({"b":1,"a":2,"b":3,"c":{"z":1,"y":2,"z":3}})");
    EXPECT_EQ(v.count(), 3u);
    EXPECT_EQ(v["b"].intValue(), 3);
    EXPECT_EQ(v["c"]["z"].intValue(), 3);
    EXPECT_EQ(v.toJson(), R"({"a":2,"b":3,"c":{"y":2,"z":3}})");

    // Many members take the other sorting path.
    std::string many = "{";
    // Counts i down from 40 to 0, so each key k0 to k19 appears two or three times. The last write
    // of k5 is at i = 5 and the last write of k0 is at i = 0, which is why those values are
    // expected. At i = 0 the brace is closed instead of a comma being added.
    for (int i = 40; i >= 0; --i)
        many += "\"k" + std::to_string(i % 20) + "\":" + std::to_string(i) + (i ? "," : "}");
    Value big = Value::parseJson(many);
    EXPECT_EQ(big.count(), 20u);
    EXPECT_EQ(big["k0"].intValue(), 0);
    EXPECT_EQ(big["k5"].intValue(), 5);
    std::string previous;
    // Checking EXPECT_LT on each neighbouring pair proves strictly ascending order, which also
    // rules out a duplicate key left behind by the many-member path.
    for (const auto& [key, member] : *big.dictionaryStorage()) {
        EXPECT_LT(previous, key);
        previous = key;
    }
}

TEST(ValueJson, CleanedReadingGivesWhatCleaningAParsedDocumentGives)
{
    // Each scalar comes out as its description text: null becomes empty text, booleans become 1
    // and 0, and reals take their shortest form (1.50 gives "1.5", 1e2 gives "100"). The value
    // 2^64 − 1 is expected as 2^64, the nearest double, and the 30-digit number is expected as a
    // 17-significant-digit real.
    Value v = Value::parseCleanedJson(
        R"({"n":null,"i":200,"neg":-3,"r":1.50,"e":1e2,"t":true,"f":false,"s":"x","big":18446744073709551615,)"
        R"("wide":123456789012345678901234567890,"list":[null,1,{"m":null}],"empty":{}})");
    ASSERT_TRUE(v.isDictionary());
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = { { "n", "" }, { "i", "200" }, { "neg", "-3" }, { "r", "1.5" }, { "e", "100" }, { "t", "1" },
        { "f", "0" }, { "s", "x" }, { "big", "18446744073709551616" },
        { "wide", "1.2345678901234568e+29" } };
    for (const auto& c : cases) {
        EXPECT_TRUE(v[c.key].isString()) << c.key;
        EXPECT_EQ(v[c.key].string(), c.text) << c.key;
    }
    // Cleaning also reaches into arrays and nested dictionaries, while an empty dictionary stays a
    // dictionary and does not become text.
    EXPECT_EQ(v["list"][0].string(), "");
    EXPECT_EQ(v["list"][1].string(), "1");
    EXPECT_EQ(v["list"][2]["m"].string(), "");
    EXPECT_TRUE(v["empty"].isDictionary());
}

TEST(ValueJson, WritesWhatTheReferenceWriterWrites)
{
    // The texts cover each escape the writer must produce, plus DEL, a non-ASCII character, and
    // invalid UTF-8 both in a value and in a key. The explicit lengths keep the embedded zero
    // bytes. Null and None members and a Data member are included as well.
    Value v = Value::dictionary({
        { "text", std::string("q\"b\\s/\b\f\n\r\t\x01\x1f\x7f 中", 17) },
        { "bad", std::string("a\xff\xc3(b\xe4\xb8\0", 8) },
        { std::string("k\xfe", 2), 1 },
        { "numbers", Value::array({ 0, -7, 1.5, 0.1, 1e300, 1e-7, 12.0, 9007199254740993.0 }) },
        { "flags", Value::array({ true, false, Value::null(), Value() }) },
        { "data", Value(sf::Data { { 1, 2, 3, 4, 5 } }) },
        { "empty", Value::array({ Value::dictionary(), Value::array() }) },
        { "nested", Value::dictionary({ { "a", Value::array({ 1, Value::dictionary({ { "b", "c" } }) }) } }) },
    });
    // Rebuilds the same tree as nlohmann::json and dumps it. error_handler_t::replace swaps
    // invalid UTF-8 for replacement characters and ensure_ascii false leaves valid non-ASCII as it
    // is, so toJson must do both of these as well.
    auto reference = [&](bool pretty) {
        std::function<nlohmann::json(const Value&)> convert = [&](const Value& value) -> nlohmann::json {
            switch (value.type()) {
            // None and Null both map to JSON null, so a None member must also be written as null.
            case Value::Type::None:
            case Value::Type::Null:
                return nullptr;
            case Value::Type::Bool:
                return value.boolValue();
            case Value::Type::Integer:
                return value.intValue();
            case Value::Type::Real:
                return value.doubleValue();
            case Value::Type::String:
                return value.string();
            // Data has no JSON form, so it is expected to appear as the text of its description.
            case Value::Type::Data:
                return value.description();
            case Value::Type::Dictionary: {
                auto object = nlohmann::json::object();
                // nlohmann's object orders keys by std::string comparison, so the two outputs
                // agree only if Value's storage order is the same byte order.
                for (const auto& [key, member] : *value.dictionaryStorage())
                    object[key] = convert(member);
                return object;
            }
            case Value::Type::Array: {
                auto array = nlohmann::json::array();
                for (const auto& element : *value.arrayStorage())
                    array.push_back(convert(element));
                return array;
            }
            }
            // Reached only if type() returns a value that no case handles; it keeps every path
            // returning.
            return nullptr;
        };
        // An indent of -1 gives the compact form and 4 gives four-space pretty printing, matching
        // toJson() and toJson(true).
        return convert(v).dump(pretty ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    EXPECT_EQ(v.toJson(), reference(false));
    EXPECT_EQ(v.toJson(true), reference(true));
    // A NaN real has no JSON number form, so it is written as null.
    EXPECT_EQ(Value(std::nan("")).toJson(), "null");
}

TEST(ValueJson, DictionaryEditsKeepKeyOrder)
{
    Value d = Value::dictionary();
    // The second "c" overwrites the first. Removing "x" and a key that is absent then leaves four
    // members, written in sorted order.
    for (const char* key : { "m", "c", "x", "a", "c", "q" })
        d.set(key, key);
    d.remove("x");
    d.remove("absent");
    EXPECT_EQ(d.toJson(), R"({"a":"a","c":"c","m":"m","q":"q"})");
    // Edits through the storage reference change the dictionary itself, so toJson sees them.
    // emplace_hint with an end() hint still places "d" before "m", which shows the hint does not
    // decide position.
    auto& members = *d.dictionaryStorage();
    members["b"] = Value(2);
    members.emplace_hint(members.end(), "z", Value(3));
    members.emplace_hint(members.end(), "d", Value(4));
    members.emplace_hint(members.end(), "a", Value(5)); // present: kept as it is
    EXPECT_EQ(d.toJson(), R"({"a":"a","b":2,"c":"c","d":4,"m":"m","q":"q","z":3})");
    // count, erase and contains behave as they do on std::map; erase returns the number of members
    // removed, here 1.
    EXPECT_EQ(members.count("q"), 1u);
    EXPECT_EQ(members.erase("q"), 1u);
    EXPECT_FALSE(members.contains("q"));
}

/*
 * Tests how outgoing request parameters are built. addParametersFromBaseModel merges the app's
 * base data into the caller's dictionary and returns a cleaned copy with nulls and numbers turned
 * into text. It signs that copy with an MD5 digest over key and value descriptions, wrapped in the
 * configured digest key. Helpers here recompute the expected digest independently. Further tests
 * pin how the device identifier persists, the date formats and the null-cleaning routine.
 */
#include <ctime>
#include <filesystem>
#include <regex>

#include <unistd.h>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/DataDirectory.h"
#include "foundation/Keychain.h"
#include "foundation/UserDefaults.h"
#include "network/PreHelper+ParameterBlock.h"
#include "support/TestEnvironment.h"

using sf::Value;

namespace {

// Collects a dictionary's keys into a sorted set, so key sets compare without regard to order.
std::set<std::string> keysOf(const Value& dict)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : *dict.dictionaryStorage())
        keys.insert(key);
    return keys;
}

// Rebuilds the expected digest. Each key is joined with its value's description, in the order
// dictionaryStorage yields them and skipping digest itself. The text is wrapped in the digest key
// on both sides and hashed. For example, entries a→1 then b→x hash key + "a1bx" + key.
std::string digestOver(const Value& dict)
{
    std::string text;
    for (const auto& [key, value] : *dict.dictionaryStorage()) {
        if (key != "digest")
            text += key + value.description();
    }
    const auto& key = Settings::current().digestKey;
    return PreHelper::encodeStringUsingMd5(key + text + key);
}

} // namespace

class ParameterBlock : public AppTest { };

TEST_F(ParameterBlock, WithoutCallerDictionaryHoldsExactlyTheFilledBlockAndDigest)
{
    Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), Value());
    EXPECT_EQ(keysOf(body), (std::set<std::string> { "apiVersion", "channelNum", "clientSource", "clientVersion", "deviceToken", "digest", "screen_height", "screen_width", "t" }));
    EXPECT_EQ(body["clientSource"].string(), "ios");
    EXPECT_EQ(body["apiVersion"].string(), "1.0");
    EXPECT_EQ(body["channelNum"].string(), "AppStore");
    // Screen sizes come out as fixed-point text with six decimals.
    EXPECT_EQ(body["screen_width"].string(), "375.000000");
    EXPECT_EQ(body["screen_height"].string(), "667.000000");
    // t is the current date in form 1, which is year-month-day according to the CurrentDate test
    // below.
    EXPECT_EQ(body["t"].string(), PreHelper::getCurrentDateWithType(1));
    EXPECT_TRUE(std::regex_match(body["digest"].string(), std::regex("[0-9a-f]{32}")));
    EXPECT_EQ(body["digest"].string(), digestOver(body));
}

TEST_F(ParameterBlock, BlockFieldsWinOverCallerEntriesOnlyWhenFilled)
{
    Value params = Value::dictionary({ { "student_id", "caller" }, { "uid", "caller-uid" } });
    // The return value is ignored: params itself is updated in place.
    PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params);
    // With no student stored, the block's student_id is not filled, so the caller's entry
    // survives.
    EXPECT_EQ(params["student_id"].string(), "caller");
    EXPECT_EQ(params["uid"].string(), "caller-uid");

    // Once a student_id is stored in user defaults, the filled block value replaces the caller's
    // entry.
    sf::UserDefaults::standard().setObject("42", "student_id");
    Value again = Value::dictionary({ { "student_id", "caller" } });
    PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), again);
    EXPECT_EQ(again["student_id"].string(), "42");
}

TEST_F(ParameterBlock, CallerDictionaryGetsBlockAndDigestInPlaceWhileTheBodyIsCleaned)
{
    Value params = Value::dictionary({ { "count", 5 }, { "none", Value::null() } });
    Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params);
    // The caller's dictionary gains the same keys but keeps its original types. Only the returned
    // body has numbers and nulls turned into text.
    EXPECT_EQ(keysOf(params), keysOf(body));
    EXPECT_FALSE(body.isSameObject(params));
    EXPECT_TRUE(params["count"].isNumber());
    EXPECT_EQ(body["count"].string(), "5");
    EXPECT_TRUE(params["none"].isNull());
    EXPECT_EQ(body["none"].string(), "");
    EXPECT_EQ(params["digest"].string(), body["digest"].string());
}

TEST_F(ParameterBlock, DigestChangesWithAnyKeyOrValueAndIgnoresAStaleDigest)
{
    // params is taken by value, so each call signs a dictionary of its own.
    auto digestFor = [](Value params) {
        return PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params)["digest"].string();
    };
    std::string base = digestFor(Value::dictionary({ { "phone", "1" } }));
    EXPECT_NE(base, digestFor(Value::dictionary({ { "phone", "2" } })));
    EXPECT_NE(base, digestFor(Value::dictionary({ { "phonf", "1" } })));
    // A dictionary sent twice must not fold its earlier digest into the new one.
    EXPECT_EQ(base, digestFor(Value::dictionary({ { "phone", "1" }, { "digest", "old" } })));
}

TEST_F(ParameterBlock, OutgoingTextsAreValidUtf8WithoutZeroBytesAndSignedAsSent)
{
    struct Case {
        std::string text;
        std::string sent;
    };
    const Case cases[] = {
        { std::string("a\0b", 3), "ab" },
        { std::string("\0", 1), "" },
        { "x\xffy", "x\xef\xbf\xbdy" }, // each invalid byte becomes U+FFFD
        { "\xe4\xb8", "\xef\xbf\xbd\xef\xbf\xbd" }, // a cut sequence too
        { "跳绳 ok", "跳绳 ok" },
    };
    for (const auto& c : cases) {
        // The same text also goes in under a key holding an invalid byte, and that key must come
        // out repaired to U+FFFD as well.
        Value params = Value::dictionary({ { "note", c.text }, { std::string("k\xff", 2), c.text } });
        Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params);
        EXPECT_EQ(body["note"].string(), c.sent);
        EXPECT_EQ(body["k\xef\xbf\xbd"].string(), c.sent);
        // The caller keeps what it put in; the digest is the one over the body.
        EXPECT_EQ(params["note"].string(), c.text);
        EXPECT_EQ(body["digest"].string(), digestOver(body));
        EXPECT_EQ(params["digest"].string(), body["digest"].string());
        // What a service reads back from the JSON body is what was signed.
        EXPECT_EQ(Value::parseJson(body.toJson()), body);
    }
}

TEST_F(ParameterBlock, DigestCoversNullsAndNestedNumbersAsCleaned)
{
    Value params = Value::dictionary({ { "none", Value::null() }, { "list", Value::array({ 1, Value::null() }) } });
    Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), params);
    // Numbers and nulls nested inside arrays are cleaned too: 1 becomes "1" and null becomes empty
    // text.
    EXPECT_EQ(body["list"].toJson(), R"(["1",""])");
    EXPECT_EQ(body["digest"].string(), digestOver(body));
    EXPECT_TRUE(params["none"].isNull());
}

TEST_F(ParameterBlock, DigestTakesDataAsItsDescription)
{
    // get_digest pairs keys with values by position. Data is described as hex bytes in groups of
    // four inside angle brackets.
    Value keys = Value::array({ "value" });
    Value values = Value::array({ Value(sf::Data { { 1, 2, 3, 4, 5 } }) });
    const auto& key = Settings::current().digestKey;
    EXPECT_EQ(PreHelper::get_digest(keys, values), PreHelper::encodeStringUsingMd5(key + "value<01020304 05>" + key));
}

TEST_F(ParameterBlock, Md5OfKnownTexts)
{
    EXPECT_EQ(PreHelper::encodeStringUsingMd5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(PreHelper::encodeStringUsingMd5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Everything after an embedded zero byte is ignored, so the hash equals that of "abc".
    EXPECT_EQ(PreHelper::encodeStringUsingMd5(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(ParameterBlock, DeviceIdentifierIsMadeOnceAndOutlivesLogOut)
{
    auto first = PreHelper::getUUID();
    ASSERT_TRUE(first);
    // Upper-case version-4 form: the third group starts with 4, and the fourth with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(*first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    // Clearing user defaults leaves the stored identifier in place.
    PreHelper::clearUserDefaults();
    EXPECT_EQ(PreHelper::getUUID(), first);
    Value body = PreHelper::addParametersFromBaseModel(PreHelper::getAppBaseData(), Value());
    EXPECT_EQ(body["deviceToken"].string(), *first);
}

TEST_F(ParameterBlock, DeviceIdentifierFollowsTheDataDirectory)
{
    // A copy: the directory is set to another below and back to this one.
    const std::string home = sf::dataDirectory(); // NOLINT(performance-unnecessary-copy-initialization)
    auto first = PreHelper::getUUID();
    ASSERT_TRUE(first);
    // A directory per process, so concurrent runs do not collide.
    auto other = std::filesystem::temp_directory_path() / ("schoolfit-uuid-" + std::to_string(::getpid()));
    std::filesystem::create_directories(other);
    sf::setDataDirectory(other.string());
    auto second = PreHelper::getUUID();
    // Read while the other directory is current, before switching back.
    auto stored = sf::Keychain::passwordForService(Settings::current().keychainService, "UUID");
    // Restored before any ASSERT, so a failing check cannot leave the data directory switched.
    sf::setDataDirectory(home);
    std::filesystem::remove_all(other);
    ASSERT_TRUE(second);
    EXPECT_NE(*second, *first);
    EXPECT_EQ(stored, second);
    EXPECT_EQ(PreHelper::getUUID(), first);
}

TEST(CurrentDate, FormsAndTheCalendarYear)
{
    // Fixes the zone so that mktime and the formatter agree whatever zone the machine uses.
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    std::tm tm {};
    tm.tm_year = 2024 - 1900;
    // tm_mon counts from zero, so 11 is December.
    tm.tm_mon = 11;
    tm.tm_mday = 30;
    tm.tm_hour = 14;
    tm.tm_min = 7;
    tm.tm_sec = 9;
    std::time_t at = std::mktime(&tm);
    struct Case {
        int form;
        const char* text;
    };
    // 30 December 2024 lies in the first week of 2025: the year must stay 2024.
    const Case cases[] = { { 0, "2024-12" }, { 1, "2024-12-30" }, { 2, "2024-12-30 14:07" },
        { 3, "2024-12-30 14:07:09" }, { 4, "" }, { -1, "" } };
    for (const auto& c : cases)
        EXPECT_EQ(PreHelper::getCurrentDateWithType(c.form, at), c.text) << c.form;
    // Restores the machine's zone for the tests that follow.
    unsetenv("TZ");
    tzset();
}

TEST(Cleaning, RebuildsContainersAndTurnsNullsAndNumbersIntoText)
{
    Value inner = Value::dictionary({ { "n", Value::null() } });
    Value array = Value::array({ 1, inner });
    Value source = Value::dictionary({ { "a", Value::null() }, { "b", 5 }, { "c", array }, { "d", true },
        { "e", 1.5 }, { "f", Value(sf::Data { { 9 } }) } });
    Value cleaned = PreHelper::convertNullObject(source);
    EXPECT_FALSE(cleaned.isSameObject(source));
    EXPECT_EQ(cleaned["a"].string(), "");
    EXPECT_EQ(cleaned["b"].string(), "5");
    EXPECT_EQ(cleaned["d"].string(), "1");
    EXPECT_EQ(cleaned["e"].string(), "1.5");
    // Data stays data. Nulls, numbers and booleans become text, and true becomes "1".
    EXPECT_TRUE(cleaned["f"].isData());
    ASSERT_TRUE(cleaned["c"].isArray());
    EXPECT_FALSE(cleaned["c"].isSameObject(array));
    EXPECT_EQ(cleaned["c"][0].string(), "1");
    EXPECT_FALSE(cleaned["c"][1].isSameObject(inner));
    EXPECT_EQ(cleaned["c"][1]["n"].string(), "");
    // The source is untouched.
    EXPECT_TRUE(source["a"].isNull());
}

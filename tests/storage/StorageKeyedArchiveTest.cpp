/*
 * Tests for KeyedArchive, which turns a Value tree into bytes tied to a key string and back. An
 * archive is a body followed by a four-byte CRC-32; bodyOf strips it and resealed appends a fresh
 * one, so damaged bodies still pass the checksum and reach the parser. Round trips are judged with
 * identical, which demands the same type at every level. unarchive answers any mismatch, such as a
 * wrong key, a bad checksum, a bad layout or too deep nesting, with a none Value, while archive
 * answers a value it refuses with an empty string.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "foundation/KeyedArchive.h"

using sf::Value;
namespace KeyedArchive = sf::KeyedArchive;

namespace {

sf::Data bytesOf(std::string_view text)
{
    return sf::Data { std::vector<std::uint8_t>(text.begin(), text.end()) };
}

// Deep equality that also insists on the same type at every level, because Value's own
// equality calls 1 and 1.0 (and true and 1) equal.
bool identical(const Value& a, const Value& b)
{
    // Types are compared first, so 1 and 1.0, or true and 1, count as different here.
    if (a.type() != b.type())
        return false;
    if (a.isDictionary()) {
        if (a.count() != b.count())
            return false;
        // Counts are equal and each key of a is found in b with an identical member, so both hold
        // the same keys.
        for (const auto& [key, member] : *a.dictionaryStorage()) {
            if (!b.contains(key) || !identical(member, b[key]))
                return false;
        }
        return true;
    }
    if (a.isArray()) {
        if (a.count() != b.count())
            return false;
        for (std::size_t i = 0; i < a.count(); ++i) {
            if (!identical(a.at(i), b.at(i)))
                return false;
        }
        return true;
    }
    // NaN never equals itself, so two NaNs count as identical here. The sign of zero is not
    // compared, which is why negative zero is checked on its own below.
    if (a.type() == Value::Type::Real && std::isnan(a.doubleValue()))
        return std::isnan(b.doubleValue());
    return a == b;
}

Value sampleTree()
{
    return Value::dictionary({
        { "name", "跳绳 rope" },
        { "count", 120 },
        { "score", 98.5 },
        { "passed", true },
        { "note", Value::null() },
        { "icon", bytesOf(std::string("\x89PNG\0\r\n", 7)) },
        { "items", Value::array({ 1, "1", bytesOf("1"), Value::array(), Value::dictionary(), Value::dictionary({ { "", Value::array({ false }) } }) }) },
    });
}

Value nested(int depth)
{
    Value root = Value::array();
    Value cursor = root;
    // The loop runs depth - 1 times, adding one array below the cursor each pass, so depth counts
    // the root too; nested(1) is a single empty array.
    for (int i = 1; i < depth; ++i) {
        Value inner = Value::array();
        cursor.append(inner);
        cursor = inner;
    }
    return root;
}

// The format's trailer: a little-endian CRC-32 of everything before it. Kept here on its
// own so the fuzzing below can damage the body and still reach the parser.
std::string resealed(std::string body)
{
    // Bitwise CRC-32 of the body: start from all ones, fold in each byte one bit at a time, and
    // invert the result at the end.
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char byte : body) {
        c ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    // The checksum is appended least significant byte first.
    for (int i = 0; i < 4; ++i)
        body.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
    return body;
}

std::string bodyOf(const std::string& archive)
{
    // Drops the four checksum bytes at the end.
    return archive.substr(0, archive.size() - 4);
}

} // namespace

TEST(StorageKeyedArchive, EveryValueKindRoundTripsWithItsType)
{
    // Covers the integer and double limits, negative zero, infinity and NaN, text with an embedded
    // NUL and non-ASCII text, empty and 300-byte data, empty containers, and the mixed sample
    // tree.
    const Value cases[] = {
        Value::null(),
        true,
        false,
        0,
        -1,
        std::numeric_limits<long long>::max(),
        std::numeric_limits<long long>::min(),
        2.0,
        -0.0,
        1e-300,
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        "",
        "plain",
        std::string("with\0nul", 8),
        "男",
        sf::Data {},
        bytesOf(std::string(300, '\xff')),
        Value::dictionary(),
        Value::array(),
        sampleTree(),
    };
    for (const Value& value : cases) {
        Value back = KeyedArchive::unarchive(KeyedArchive::archive(value, "k"), "k");
        EXPECT_TRUE(identical(value, back)) << value.description();
    }
    Value negativeZero = KeyedArchive::unarchive(KeyedArchive::archive(-0.0, "k"), "k");
    // identical treats -0.0 and 0.0 as equal, so the sign bit is checked directly.
    EXPECT_TRUE(std::signbit(negativeZero.doubleValue()));
}

TEST(StorageKeyedArchive, TextAndDataStayApart)
{
    Value tree = Value::array({ "abc", bytesOf("abc") });
    Value back = KeyedArchive::unarchive(KeyedArchive::archive(tree, "k"), "k");
    // The same three bytes stored once as text and once as data must come back as their own kinds.
    EXPECT_TRUE(back[0].isString());
    EXPECT_TRUE(back[1].isData());
    EXPECT_EQ(back[1].data(), bytesOf("abc"));
}

TEST(StorageKeyedArchive, KeyMustMatch)
{
    std::string bytes = KeyedArchive::archive(sampleTree(), "get_sport_item_resource");
    EXPECT_TRUE(KeyedArchive::unarchive(bytes, "get_sport_item_resource").isDictionary());
    // Any other key, the empty one included, gives none, while a value archived under the empty
    // key reads back under it.
    EXPECT_TRUE(KeyedArchive::unarchive(bytes, "other").isNone());
    EXPECT_TRUE(KeyedArchive::unarchive(bytes, "").isNone());
    EXPECT_TRUE(KeyedArchive::unarchive(KeyedArchive::archive(1, ""), "").isNumber());
}

TEST(StorageKeyedArchive, ForeignBytesGiveNone)
{
    // None of these is an archive under key "k": empty input, the magic alone, JSON, another
    // format's header, zeros, and two resealed bodies whose checksum passes but whose content is
    // incomplete.
    const std::string inputs[] = { "", "SFKA", "{\"k\":1}", "bplist00", std::string(64, '\0'),
        resealed("SFKA"), resealed(std::string("SFKA\x02\x01\x01k\x00", 9)) };
    for (const auto& bytes : inputs)
        EXPECT_TRUE(KeyedArchive::unarchive(bytes, "k").isNone()) << bytes;
}

TEST(StorageKeyedArchive, EveryTruncationAndBitFlipIsRejected)
{
    std::string bytes = KeyedArchive::archive(sampleTree(), "k");
    // Every proper prefix must fail, from zero bytes up to one byte short of the whole.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_TRUE(KeyedArchive::unarchive(bytes.substr(0, length), "k").isNone()) << length;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::string damaged = bytes;
        // One bit is flipped at each position in turn, header, body and checksum alike, and every
        // such change must be rejected.
        damaged[i] = static_cast<char>(damaged[i] ^ 0x10);
        EXPECT_TRUE(KeyedArchive::unarchive(damaged, "k").isNone()) << i;
    }
    // A single extra byte after the checksum must also be rejected.
    EXPECT_TRUE(KeyedArchive::unarchive(bytes + '\0', "k").isNone());
}

TEST(StorageKeyedArchive, DamagedBodiesBehindAValidChecksumGiveNone)
{
    std::string body = bodyOf(KeyedArchive::archive(Value::array({ "abc" }), "k"));
    // Layout: "SFKA", version, entry count, key length, "k", array tag, count, text tag, length, "abc".
    ASSERT_EQ(body.size(), 15u);
    struct Case {
        const char* what;
        std::string body;
    };
    // By the layout above, offset 5 holds the entry count, 8 the array tag, 9 the array count and
    // 11 the text length. Each case swaps or adds bytes there, so the body is wrong in structure
    // while resealed keeps its checksum valid.
    const Case cases[] = {
        { "trailing garbage", body + "x" },
        { "unknown tag", body.substr(0, 8) + "\x2a" },
        { "count beyond the input", body.substr(0, 9) + "\x7f" + body.substr(10) },
        { "huge varint count", body.substr(0, 9) + std::string(9, '\xff') + "\x01" + body.substr(10) },
        { "overlong varint", body.substr(0, 9) + std::string(11, '\x80') },
        { "text length beyond the input", body.substr(0, 11) + "\x09" + body.substr(12) },
        { "missing entry", body.substr(0, 5) + "\x02" + body.substr(6) },
        { "duplicate entry", body.substr(0, 5) + "\x02" + body.substr(6) + body.substr(6) },
    };
    for (const auto& c : cases)
        EXPECT_TRUE(KeyedArchive::unarchive(resealed(c.body), "k").isNone()) << c.what;
    // The unmodified body, resealed here, must still parse, so resealed agrees with the checksum
    // archive writes.
    EXPECT_TRUE(KeyedArchive::unarchive(resealed(body), "k").isArray());
}

TEST(StorageKeyedArchive, DuplicateDictionaryKeysAreRejected)
{
    std::string body = bodyOf(KeyedArchive::archive(Value::dictionary({ { "a", 1 }, { "b", 2 } }), "k"));
    // Rename the second key to the first one's name.
    auto second = body.rfind('b');
    ASSERT_NE(second, std::string::npos);
    body[second] = 'a';
    EXPECT_TRUE(KeyedArchive::unarchive(resealed(body), "k").isNone());
}

TEST(StorageKeyedArchive, NestingIsBoundedBothWays)
{
    Value deepest = nested(KeyedArchive::kMaxDepth);
    EXPECT_TRUE(KeyedArchive::unarchive(KeyedArchive::archive(deepest, "k"), "k").isArray());
    // One level more than kMaxDepth is refused when archiving, with an empty string as the answer.
    EXPECT_TRUE(KeyedArchive::archive(nested(KeyedArchive::kMaxDepth + 1), "k").empty());

    Value loop = Value::dictionary();
    loop.set("self", loop);
    EXPECT_TRUE(KeyedArchive::archive(loop, "k").empty());
    loop.remove("self");

    // A default-constructed Value is refused as well.
    EXPECT_TRUE(KeyedArchive::archive(Value(), "k").empty());

    // Hand-made bytes of a million nested arrays must not reach the stack limit.
    std::string body = std::string("SFKA\x01\x01\x01k", 8);
    // Two bytes per level make about two million bytes, which the parser must refuse as too deep.
    for (int i = 0; i < 1000000; ++i)
        body += "\x08\x01";
    EXPECT_TRUE(KeyedArchive::unarchive(resealed(body), "k").isNone());
}

TEST(StorageKeyedArchive, FuzzedInputNeverCrashes)
{
    // The fixed seed replays the same 3000 mutations on every run, so a failure reproduces.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string body = bodyOf(KeyedArchive::archive(sampleTree(), "k"));
    for (int round = 0; round < 3000; ++round) {
        std::string mutated = body;
        // Rounds cycle through 1 to 6 edits.
        int edits = 1 + round % 6;
        for (int e = 0; e < edits; ++e) {
            std::size_t at = static_cast<std::size_t>(random() % mutated.size());
            switch (random() % 3) {
            case 0:
                mutated[at] = static_cast<char>(byte(random));
                break;
            case 1:
                // erase stops at the end of the string, so up to 8 bytes go, fewer near the end.
                mutated.erase(at, 1 + random() % 8);
                break;
            default:
                mutated.insert(at, 1, static_cast<char>(byte(random)));
                break;
            }
            // Turning an emptied string back into one byte keeps the next random() %
            // mutated.size() from dividing by zero.
            if (mutated.empty())
                mutated = "S";
        }
        // Whatever parses must archive again to the same tree.
        Value result = KeyedArchive::unarchive(resealed(mutated), "k");
        // Whatever parses must archive again and read back identical to what was parsed.
        if (!result.isNone()) {
            EXPECT_TRUE(identical(result, KeyedArchive::unarchive(KeyedArchive::archive(result, "k"), "k")));
        }
        // Without resealing, the checksum no longer matches, so this call must merely return
        // without crashing.
        KeyedArchive::unarchive(mutated, "k");

        std::string noise(static_cast<std::size_t>(random() % 64), '\0');
        for (char& c : noise)
            c = static_cast<char>(byte(random));
        // Random bytes behind the magic and one more byte reach the parser with a valid checksum;
        // unsealed noise is tried as well.
        KeyedArchive::unarchive(resealed("SFKA\x01" + noise), "k");
        KeyedArchive::unarchive(noise, "k");
    }
}

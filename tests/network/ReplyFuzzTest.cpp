/*
 * Fuzzes the reply reader: random bytes and mutated seed replies go through
 * NetWorkHepler::readReply, and any reply it accepts goes on to requestFinished and is then read
 * the way screens read it, so these rounds pass as long as nothing crashes. A second test expects
 * a body nested 200000 deep to be refused with kNotJsonError, while a flat list of 100001 items is
 * accepted and decoded. The third test checks two paths against each other. Cleaning inside
 * readReply and then calling decodeCleanedReply must give the same JSON as Value::parseJson
 * followed by requestFinished on the raw value.
 */
#include <random>

#include <gtest/gtest.h>

#include "network/NetWorkHepler.h"
#include "support/ReplyMutation.h"

using sf::Value;

namespace {

// Reads members the way screens do, to make sure no reply shape can trip them.
void readLikeAScreen(const Value& decoded)
{
    // The decoded value carries the reply's data under "VisitorResult", as the large-document test
    // below confirms, so that key is where screens look.
    Value result = decoded["VisitorResult"];
    (void)result["result"].intValue();
    (void)result["msg"].string();
    // The loop runs one past the list's count, so an out-of-range index is also read. Each
    // element's "name" is read even when the element is null or an array, as in the first seed.
    for (std::size_t i = 0; i < result["list"].count() + 1; ++i)
        (void)result["list"][i]["name"].description();
    (void)decoded["header"]["msg"].description();
}

// The seeds give codes as numbers and as strings, a null msg, a header that is an array, null data
// and a top-level array.
const char* const kSeeds[] = {
    R"({"header":{"code":200,"msg":"ok"},"data":{"result":0,"msg":"","list":[{"name":"a","v":1.5},null,[]]}})",
    R"({"header":{"code":"500","msg":null},"data":null})",
    R"({"header":[],"data":{"result":"-1","msg":{"x":[true,false]}}})",
    R"([{"header":{"code":200}}])",
};

} // namespace

TEST(ReplyFuzz, RandomAndMutatedRepliesNeverCrash)
{
    // The fixed seed makes every run feed the same 4000 bodies, so a crash can be reproduced.
    std::mt19937 random(12345);
    const std::string& alphabet = kReplyAlphabet;
    for (int round = 0; round < 4000; ++round) {
        std::string body;
        // Even rounds apply 1 to 6 mutations to a seed (random() % 6 gives 0..5, plus 1). Odd
        // rounds build 0 to 63 characters drawn from kReplyAlphabet.
        if (round % 2 == 0) {
            body = kSeeds[random() % std::size(kSeeds)];
            mutateReply(body, 1 + static_cast<int>(random() % 6), random);
        } else {
            body.resize(random() % 64);
            for (auto& c : body)
                c = alphabet[random() % alphabet.size()];
        }
        // The status is 200 with a JSON content type, so only the body varies.
        sf::HttpResponse response { 200, "application/json", body, 0 };
        Value reply;
        // Only a reply that readReply accepts (returns 0) is decoded. "u" and an empty Value fill
        // the other two arguments of requestFinished.
        if (NetWorkHepler::readReply(response, reply) == 0)
            readLikeAScreen(NetWorkHepler::requestFinished(reply, "u", Value()));
    }
}

TEST(ReplyFuzz, HugeAndDeepDocumentsAreRefusedNotCrashed)
{
    Value reply;
    // This body is 200000 opening brackets followed by as many closing ones. That is well-formed
    // JSON, but far too deep, and it must be refused with kNotJsonError.
    sf::HttpResponse deep { 200, "application/json", std::string(200000, '[') + std::string(200000, ']'), 0 };
    EXPECT_EQ(NetWorkHepler::readReply(deep, reply), NetWorkHepler::kNotJsonError);

    // There are 100000 objects, each followed by a comma, then a final 1. The body stays valid
    // JSON and the list holds 100001 items.
    std::string big = R"({"header":{"code":200},"data":{"list":[)";
    for (int i = 0; i < 100000; ++i)
        big += R"({"name":"item","v":null},)";
    big += "1]}}";
    sf::HttpResponse large { 200, "application/json", big, 0 };
    ASSERT_EQ(NetWorkHepler::readReply(large, reply), 0);
    Value decoded = NetWorkHepler::requestFinished(reply, "u", Value());
    EXPECT_EQ(decoded["VisitorResult"]["list"].count(), 100001u);
    // The first item's "v" is null, and string() on it is expected to give an empty text.
    EXPECT_EQ(decoded["VisitorResult"]["list"][0]["v"].string(), "");
}

TEST(ReplyFuzz, CleaningWhileReadingAgreesWithCleaningAfterwards)
{
    std::mt19937 random(2024);
    const std::string& alphabet = kReplyAlphabet;
    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string body = kSeeds[random() % std::size(kSeeds)];
        // Each body gets 0 to 3 single-character edits, each replacing or inserting an alphabet
        // character at a random position, so many bodies stay parseable and reach the comparison.
        int edits = static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !body.empty(); ++e) {
            std::size_t at = random() % body.size();
            if (random() % 2)
                body[at] = alphabet[random() % alphabet.size()];
            else
                body.insert(at, 1, alphabet[random() % alphabet.size()]);
        }
        Value parsed = Value::parseJson(body);
        sf::HttpResponse response { 200, "application/json", body, 0 };
        Value cleaned;
        int error = NetWorkHepler::readReply(response, cleaned);
        // When parseJson yields none, readReply must report exactly kNotJsonError and no other
        // error.
        if (parsed.isNone()) {
            EXPECT_EQ(error, NetWorkHepler::kNotJsonError) << body;
            continue;
        }
        // readReply must succeed exactly when isReadableReply accepts the parsed value.
        EXPECT_EQ(error == 0, NetWorkHepler::isReadableReply(parsed)) << body;
        if (error != 0)
            continue;
        ++compared;
        // once was cleaned while reading; twice is the raw parse run through requestFinished.
        // Their JSON texts must match.
        Value once = NetWorkHepler::decodeCleanedReply(cleaned, "u", Value());
        Value twice = NetWorkHepler::requestFinished(parsed, "u", Value());
        EXPECT_EQ(once.toJson(), twice.toJson()) << body;
    }
    // More than 500 of the 4000 rounds must reach the comparison, so the edits cannot quietly make
    // it vacuous.
    EXPECT_GT(compared, 500);
}

// Bodies too deep or too large, and the bounded request log.
#include "standin/StandinTestSupport.h"

namespace {

using StandinLimits = StandinTest;

// Builds depth copies of open, then inner, then the same number of closes. For example, nested(2,
// "[", "]") gives "[[1]]".
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& inner = "1")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST_F(StandinLimits, DeepOrHugeBodiesAreRefusedUnparsedAndServingGoesOn)
{
    // Each refused body still gets HTTP 200, with the refusal code in the envelope header: 400 for
    // nesting and 413 for the oversized member. The "33 levels" case is the outer object plus 32
    // arrays, one level past what the later 31-array call uses.
    const struct {
        const char* what;
        std::string body;
        int code;
    } cases[] = {
        { "60,000 nested arrays", nested(60000, "[", "]"), 400 },
        { "40,000 nested objects in a member", R"({"uid":)" + nested(40000, R"({"a":)", "}") + "}", 400 },
        { "unclosed nesting", std::string(100000, '['), 400 },
        { "33 levels", R"({"uid":)" + nested(32, "[", "]") + "}", 400 },
        { "a 300 KB member", R"({"uid":")" + std::string(300 * 1024, 'x') + R"("})", 413 },
    };
    for (const auto& c : cases) {
        auto reply = service().post("me", c.body);
        ASSERT_EQ(reply.status, 200) << c.what;
        auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << c.what << ": " << reply.body;
        EXPECT_EQ(envelope["header"]["code"], c.code) << c.what;
        EXPECT_FALSE(envelope["header"]["msg"].get<std::string>().empty()) << c.what;
    }
    // Brackets inside texts are no nesting; 32 levels still pass the screen.
    EXPECT_EQ(call("me", { { "uid", "1001" }, { "note", std::string(100, '[') } })["header"]["code"], 200);
    // The outer object plus 31 arrays makes 32 levels, which still passes.
    EXPECT_EQ(call("me", { { "uid", "1001" }, { "deep", nlohmann::json::parse(nested(31, "[", "]")) } })["header"]["code"], 200);
    // The control endpoint applies the same depth screen.
    EXPECT_EQ(service().post("__control", nested(60000, "[", "]")).status, 400);
    EXPECT_EQ(call("me", { { "uid", "1001" } })["header"]["code"], 200) << "still serving";

    auto log = service().requests();
    ASSERT_FALSE(log.empty());
    // The first entry is the 60,000-array body. A refused body is logged only by its length, never
    // by its text.
    EXPECT_EQ(log[0]["code"], 400);
    EXPECT_EQ(log[0]["params"]["length"], cases[0].body.size()) << "only the length of a refused body";
}

TEST_F(StandinLimits, LogShowsTheCheckedOutcomeAndCutsLongBodies)
{
    call("me", { { "uid", "1001" } });
    // The digest "0" fails the check, giving 401, yet the logged params still show the parsed uid.
    service().post("me", R"({"uid":"1001","digest":"0"})");
    // This note pushes the signed body past 4096 bytes, so its params are logged as a string cut
    // to that length.
    call("me", { { "uid", "1001" }, { "note", std::string(20000, 'n') } });
    // Ten thousand 'z's are not JSON, so they get 400 and are logged cut to their first 4096
    // bytes.
    service().post("me", std::string(10000, 'z'));
    auto log = service().requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0]["code"], 200);
    EXPECT_EQ(log[1]["code"], 401);
    EXPECT_EQ(log[1]["params"]["uid"], "1001");
    ASSERT_TRUE(log[2]["params"].is_string()) << "a long body is kept as its first bytes";
    EXPECT_EQ(log[2]["params"].get<std::string>().size(), 4096u);
    EXPECT_EQ(log[3]["code"], 400);
    EXPECT_EQ(log[3]["params"], std::string(4096, 'z'));
}

TEST_F(StandinLimits, LogKeepsOnlyTheLastRequests)
{
    // This is a separate process whose log keeps three entries; its port must be non-zero before
    // it is used.
    StandinProcess shortLog({ "--request-log", "3" });
    ASSERT_NE(shortLog.port(), 0);
    // The seven posts use uids 1000 through 1006, so only 1004, 1005 and 1006 remain, oldest
    // first.
    for (int i = 0; i < 7; ++i)
        shortLog.post("me", signedBody({ { "uid", std::to_string(1000 + i) } }));
    auto log = shortLog.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0]["params"]["uid"], "1004");
    EXPECT_EQ(log[2]["params"]["uid"], "1006");
    shortLog.clearRequests();
    EXPECT_TRUE(shortLog.requests().empty());
}

} // namespace

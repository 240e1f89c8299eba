// Fault injection, reset and the request log.
#include "standin/StandinTestSupport.h"

namespace {

using StandinControl = StandinTest;

// Each fault is armed for "me" alone and the mode set last is the one in force, so the posts here
// see status500, then notjson, then wrongtype, then reply, and the final "normal" brings back the
// real answer.
TEST_F(StandinControl, FaultModesBreakOnlyTheirCommand)
{
    const std::string body = signedBody({ { "uid", "1001" } });
    ASSERT_TRUE(service().control("me", "status500"));
    EXPECT_EQ(service().post("me", body).status, 500);

    ASSERT_TRUE(service().control("me", "notjson"));
    auto notJson = service().post("me", body);
    EXPECT_EQ(notJson.status, 200);
    // Parsing with exceptions turned off yields a discarded value instead of throwing, so
    // is_discarded is how a body that is not JSON shows up here.
    EXPECT_TRUE(nlohmann::json::parse(notJson.body, nullptr, false).is_discarded()) << notJson.body;

    ASSERT_TRUE(service().control("me", "wrongtype"));
    auto wrongType = service().post("me", body);
    // rfind from position 0 can only match at the very start, so this checks that the type begins
    // with text/html and lets parameters such as a charset follow it.
    EXPECT_EQ(wrongType.contentType.rfind("text/html", 0), 0u) << wrongType.contentType;

    // Other commands are untouched meanwhile.
    EXPECT_EQ(call("index", { { "uid", "1001" } })["header"]["code"], 200);

    // Any data in an accepted envelope, whatever the command is asked.
    nlohmann::json given { { "command", "me" }, { "mode", "reply" }, { "data", { { "clist", nullptr }, { "uid", { 1 } } } } };
    // Reply mode takes its data from the control body, and that data must come back inside a 200
    // envelope exactly as given.
    ASSERT_EQ(service().post("__control", given.dump()).status, 200);
    // The body is neither signed nor JSON, yet the armed reply is still returned, so reply mode
    // answers before the request is checked.
    auto replied = nlohmann::json::parse(service().post("me", "not even signed").body);
    EXPECT_EQ(replied["header"]["code"], 200);
    EXPECT_EQ(replied["data"], given["data"]);

    ASSERT_TRUE(service().control("me", "normal"));
    auto normal = service().post("me", body);
    EXPECT_EQ(normal.contentType.rfind("application/json", 0), 0u);
    EXPECT_EQ(nlohmann::json::parse(normal.body)["data"]["phone"], "14700002580");
}

TEST_F(StandinControl, DelayedCommandOutlastsTheClientButOthersAnswer)
{
    // A 3 second delay outlasts the half-second client timeout passed to post, so the client gives
    // up while the reply is still pending; the index call that follows must still be answered.
    ASSERT_TRUE(service().control("training", "delay", 3));
    auto late = service().post("training", signedBody({ { "uid", "1001" } }), "application/json", 0.5);
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(call("index", { { "uid", "1001" } })["header"]["code"], 200);
}

TEST_F(StandinControl, RejectsMalformedControls)
{
    // Each body lacks something a control needs: it is empty or not an object, has no command,
    // names an unknown mode, gives seconds as text or as a negative number, or asks for reply mode
    // without data. Each one must get 400.
    for (const char* body : { "", "[]", R"({"mode":"delay"})", R"({"command":"me","mode":"sideways"})",
             R"({"command":"me","mode":"delay","seconds":"ten"})", R"({"command":"me","mode":"delay","seconds":-1})",
             R"({"command":"me","mode":"reply"})" })
        EXPECT_EQ(service().post("__control", body).status, 400) << body;
}

TEST_F(StandinControl, ResetRestoresStateAndClearsFaults)
{
    // The relative is changed first so that reset has state to restore. Afterwards the role reads
    // its fixture value again, and because "me" answers with data at all, the status500 fault was
    // cleared too.
    ASSERT_EQ(result("mod_genearch_info", { { "uid", "1001" }, { "name", "李建国" }, { "role", "舅舅" } })["result"], 0);
    ASSERT_TRUE(service().control("me", "status500"));
    service().reset();
    auto me = call("me", { { "uid", "1001" } });
    EXPECT_EQ(me["data"]["role"], "爸爸");
}

TEST_F(StandinControl, LogsWhatItReceived)
{
    // call signs its parameters, so the logged params include a digest text. The raw post to login
    // is not JSON, so the log keeps its body as plain text.
    call("sms", { { "phone", "13900139003" } });
    service().post("login", "not json at all");
    auto log = service().requests();
    // Entries are kept in arrival order, with the oldest at index 0.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["command"], "sms");
    EXPECT_EQ(log[0]["params"]["phone"], "13900139003");
    EXPECT_TRUE(log[0]["params"]["digest"].is_string());
    EXPECT_EQ(log[1]["command"], "login");
    EXPECT_EQ(log[1]["params"], "not json at all");
    service().clearRequests();
    EXPECT_TRUE(service().requests().empty());
}

} // namespace

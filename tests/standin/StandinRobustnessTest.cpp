// Malformed requests get a reply, never a crash.
#include "standin/StandinTestSupport.h"

namespace {

using StandinRobustness = StandinTest;

TEST_F(StandinRobustness, BodiesThatAreNotObjectsAreRefused)
{
    // The bodies cover empty, truncated and non-object JSON, a member with no value, and invalid
    // UTF-8 both before the object and inside a string. Each must still get HTTP 200, with 400 in
    // the envelope.
    const char* bodies[] = { "", "{", "[]", "42", "\"text\"", "null", "{\"a\":}", "\xff\xfe{}",
        "{\"phone\":\"\xc3\x28\"}" };
    for (const char* body : bodies) {
        auto reply = service().post("login", body);
        ASSERT_EQ(reply.status, 200) << body;
        auto envelope = nlohmann::json::parse(reply.body, nullptr, false);
        ASSERT_TRUE(envelope.is_object()) << body;
        EXPECT_EQ(envelope["header"]["code"], 400) << body;
    }
}

TEST_F(StandinRobustness, SignedButWrongMembersAreRefusedByEveryCommand)
{
    const char* commands[] = { "get_sport_item_resource", "sms", "login", "bind_student", "me", "unbind_student",
        "select_student", "mod_student_number", "mod_genearch_info", "upload_img", "get_assist_list",
        "add_assist_account", "del_assist_account", "training", "get_oil_table", "record_training_item",
        "get_oneday_detail", "get_calendar", "get_history_record", "del_history_record", "index",
        "get_child_xeight", "get_report" };
    // The shapes are: an empty object; ids of the wrong type; wrong types and extremes, such as a
    // number too big for any integer and a score beyond a double; and well-typed values out of
    // range, such as a negative page, an impossible date, month 0, an unknown type and a too-short
    // phone.
    const nlohmann::json shapes[] = {
        nlohmann::json::object(),
        { { "uid", { 1, 2 } }, { "student_id", { { "x", 1 } } } },
        { { "uid", "1001" }, { "phone", nullptr }, { "page", { { "n", 1 } } }, { "item", true }, { "ds", 3.5 },
            { "year", "99999999999999999999" }, { "month", "-3" }, { "score", "1e400" }, { "item_id", "" } },
        { { "uid", "1001" }, { "page", "-1" }, { "item", "2" }, { "ds", "2026-13-40" }, { "year", "2026" },
            { "month", "0" }, { "type", "5" }, { "select_student_id", "41" }, { "assist_phone", "1" } },
    };
    for (const char* command : commands) {
        for (const auto& shape : shapes) {
            // call signs each shape, so the request reaches the command itself instead of stopping
            // at the signature check.
            auto reply = call(command, shape);
            ASSERT_TRUE(reply.is_object()) << command << " " << shape.dump();
            // Any header code is accepted. Only a 200 reply must carry a result of 0 or -1.
            int code = reply["header"]["code"];
            if (code == 200) {
                EXPECT_TRUE(reply["data"]["result"] == 0 || reply["data"]["result"] == -1) << command << shape.dump();
            }
        }
    }
    // A last plain request shows the service survived every combination above.
    EXPECT_EQ(call("me", { { "uid", "1001" } })["header"]["code"], 200) << "still serving";
}

TEST_F(StandinRobustness, UnknownCommandIsAnsweredWith404InTheEnvelope)
{
    // An unknown command still gets an envelope, with 404 in its header.
    auto reply = call("no_such_command", { { "uid", "1001" } });
    EXPECT_EQ(reply["header"]["code"], 404);
}

} // namespace

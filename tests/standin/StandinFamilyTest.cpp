// Changing a child's registration number.
#include "standin/StandinTestSupport.h"

namespace {

using StandinFamily = StandinTest;

TEST_F(StandinFamily, RegistrationNumberChangesOnlyForTheParentsOwnChild)
{
    // The cases share one service and run in order. The four refusals come first, so the child
    // still has its fixture number when the real change happens, and repeating the same number
    // afterwards also succeeds. Every reply, accepted or refused, must carry a non-empty msg.
    const struct {
        const char* what;
        const char* uid;
        const char* child;
        const char* number;
        int result;
    } cases[] = {
        { "another child's number", "1001", "31", "G110102201606060052", -1 },
        { "an empty number", "1001", "31", "", -1 },
        { "a child of another family", "1001", "41", "G000000000000000001", -1 },
        { "nobody signed in", "", "31", "G000000000000000001", -1 },
        { "the parent's own child", "1001", "31", "G000000000000000001", 0 },
        { "the same number again", "1001", "31", "G000000000000000001", 0 },
    };
    for (const auto& c : cases) {
        auto reply = result("mod_student_number",
            { { "uid", c.uid }, { "change_student_id", c.child }, { "student_number", c.number } });
        EXPECT_EQ(reply["result"], c.result) << c.what;
        EXPECT_TRUE(reply["msg"].is_string()) << c.what;
        EXPECT_EQ(reply["msg"].get<std::string>().empty(), false) << c.what;
    }
    // A refused change must leave nothing behind: the parent's first child shows the new number
    // and uid 1004's child keeps its own.
    auto children = result("me", { { "uid", "1001" } })["clist"];
    ASSERT_EQ(children[0]["student_id"], "31");
    EXPECT_EQ(children[0]["student_num"], "G000000000000000001");
    EXPECT_EQ(result("me", { { "uid", "1004" } })["clist"][0]["student_num"], "G110105201603030041")
        << "the other family's child kept its number";
}

} // namespace

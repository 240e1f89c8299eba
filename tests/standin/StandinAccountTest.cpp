// Signing in and binding children.
#include "CommonProject/Src/Helper/Settings.h"
#include "standin/StandinTestSupport.h"

namespace {

using StandinAccount = StandinTest;

TEST_F(StandinAccount, LoginNeedsTheLastCodeSent)
{
    const std::string phone = "13900139003";
    // In this service the sms reply returns the sent code in "num", which the test uses to sign
    // in.
    auto sent = result("sms", { { "phone", phone } });
    ASSERT_EQ(sent["result"], 0);
    std::string code = sent["num"];
    ASSERT_EQ(code.size(), 6u);

    // The wrong code is chosen so that it always differs from the real one.
    std::string wrong = code == "000000" ? "111111" : "000000";
    auto refusedLogin = result("login", { { "phone", phone }, { "code", wrong } });
    EXPECT_EQ(refusedLogin["result"], -1);
    EXPECT_FALSE(refusedLogin["resultStr"].get<std::string>().empty());

    auto accepted = result("login", { { "phone", phone }, { "code", code } });
    EXPECT_EQ(accepted["result"], 0);
    // This phone maps to uid "1003", which has no child bound yet.
    EXPECT_EQ(accepted["uid"], "1003");
    EXPECT_EQ(accepted["student_id"], "") << "this parent has no child yet";

    // A phone number alone signs no one in.
    auto noCode = result("login", { { "phone", phone } });
    EXPECT_EQ(noCode["result"], -1);
    EXPECT_EQ(result("login", { { "phone", phone }, { "code", "" } })["result"], -1);
    EXPECT_EQ(result("login", { { "phone", Settings::current().demoPhone } })["result"], -1);
    EXPECT_EQ(result("login", { { "phone", "13612345678" }, { "code", "123456" } })["result"], -1)
        << "no code was sent to this phone";
}

TEST_F(StandinAccount, OnlyTheLatestCodeCountsAndFiveWrongTriesSpendIt)
{
    const std::string phone = "13900139003";
    // fixSmsCode sets the code the next sms sends, so an older and a newer code can be told apart.
    ASSERT_TRUE(service().fixSmsCode("111111"));
    ASSERT_EQ(result("sms", { { "phone", phone } })["num"], "111111");
    ASSERT_TRUE(service().fixSmsCode("222222"));
    ASSERT_EQ(result("sms", { { "phone", phone } })["num"], "222222");
    EXPECT_EQ(result("login", { { "phone", phone }, { "code", "111111" } })["result"], -1) << "an earlier code";
    EXPECT_EQ(result("login", { { "phone", phone }, { "code", "222222" } })["result"], 0);

    // One wrong try went by above; four more spend the code, the right one included.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(result("login", { { "phone", phone }, { "code", "999999" } })["result"], -1);
    auto spent = result("login", { { "phone", phone }, { "code", "222222" } });
    EXPECT_EQ(spent["result"], -1);
    EXPECT_EQ(spent["resultStr"], "验证码已失效，请重新获取");

    // A new code starts over.
    ASSERT_EQ(result("sms", { { "phone", phone } })["num"], "222222");
    EXPECT_EQ(result("login", { { "phone", phone }, { "code", "222222" } })["result"], 0);

    // The demo phone keeps its code however often it is mistyped.
    const Settings& settings = Settings::current();
    // Six wrong tries on the demo phone do not spend its code.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(result("login", { { "phone", settings.demoPhone }, { "code", "000001" } })["result"], -1);
    EXPECT_EQ(result("login", { { "phone", settings.demoPhone }, { "code", settings.demoCode } })["result"], 0);
}

TEST_F(StandinAccount, CodesExpire)
{
    // A lifetime of zero makes every code stale by the time it is used.
    StandinProcess expiring({ "--code-lifetime", "0" });
    ASSERT_NE(expiring.port(), 0);
    ASSERT_TRUE(expiring.fixSmsCode("333333"));
    auto post = [&expiring](const std::string& command, nlohmann::json params) {
        return nlohmann::json::parse(expiring.post(command, signedBody(std::move(params))).body)["data"];
    };
    ASSERT_EQ(post("sms", { { "phone", "13900139003" } })["num"], "333333");
    auto login = post("login", { { "phone", "13900139003" }, { "code", "333333" } });
    EXPECT_EQ(login["result"], -1);
    EXPECT_EQ(login["resultStr"], "验证码已失效，请重新获取");
}

TEST_F(StandinAccount, DemoParentSignsInWithTheDemoCodeAndNamesTheChild)
{
    const Settings& settings = Settings::current();
    // For the demo phone, sms returns the demo code from Settings.
    EXPECT_EQ(result("sms", { { "phone", settings.demoPhone } })["num"], settings.demoCode);
    auto login = result("login", { { "phone", settings.demoPhone }, { "code", settings.demoCode } });
    EXPECT_EQ(login["result"], 0);
    EXPECT_EQ(login["student_id"], "31");
    EXPECT_EQ(login["student_name"], "李小明");
}

TEST_F(StandinAccount, BindingChecksNumberNameAndHolder)
{
    // Order matters here: the fourth case binds the child, and the fifth repeats it and must be
    // refused. Each request passes type "-1".
    const struct {
        const char* number;
        const char* name;
        int result;
    } cases[] = {
        { "G110105201603030041", "陈晨", -1 }, // bound in another family
        { "G000000000000000000", "无名", -1 }, // no such child
        { "G110102201402020051", "赵二鸣", -1 }, // name does not match
        { "G110102201402020051", "赵一鸣", 0 },
        { "G110102201402020051", "赵一鸣", -1 }, // already bound
    };
    for (const auto& c : cases) {
        auto reply = result("bind_student", { { "uid", "1003" }, { "bind_student_id", c.number }, { "student_name", c.name }, { "type", "-1" } });
        EXPECT_EQ(reply["result"], c.result) << c.number << " " << c.name;
    }
    // After binding, both index and a fresh login for uid "1003" report the bound child, "51".
    auto index = result("index", { { "uid", "1003" } });
    EXPECT_EQ(index["student_info"]["student_id"], "51");
    std::string code = result("sms", { { "phone", "13900139003" } })["num"];
    EXPECT_EQ(result("login", { { "phone", "13900139003" }, { "code", code } })["student_id"], "51");
}

TEST_F(StandinAccount, AuxiliaryAccountFollowsTheFamilyButCannotManageIt)
{
    // uid "1002" is the auxiliary account. It sees "major" "1" and both children, but adding an
    // assistant is refused. The same request from "1001" succeeds and appends to that family's
    // list.
    auto me = result("me", { { "uid", "1002" } });
    EXPECT_EQ(me["major"], "1");
    EXPECT_EQ(me["clist"].size(), 2u);
    EXPECT_EQ(result("add_assist_account", { { "uid", "1002" }, { "assist_phone", "13512345678" }, { "role", "奶奶" } })["result"], -1);

    EXPECT_EQ(result("add_assist_account", { { "uid", "1001" }, { "assist_phone", "13512345678" }, { "role", "奶奶" } })["result"], 0);
    auto list = result("get_assist_list", { { "uid", "1001" } })["alist"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["assist_phone"], "13512345678");
    EXPECT_EQ(result("del_assist_account", { { "uid", "1001" }, { "assist_phone", "13512345678" } })["result"], 0);
    EXPECT_EQ(result("get_assist_list", { { "uid", "1001" } })["alist"].size(), 1u);
}

TEST_F(StandinAccount, DefaultChildCannotBeUnboundButAnotherCan)
{
    // Child "31" is the default child and cannot be unbound. Once "32" is selected, unbinding "31"
    // succeeds, leaving one child in clist.
    EXPECT_EQ(result("unbind_student", { { "uid", "1001" }, { "unbind_student_id", "31" } })["result"], -1);
    EXPECT_EQ(result("select_student", { { "uid", "1001" }, { "select_student_id", "32" }, { "name", "李小雨" } })["result"], 0);
    EXPECT_EQ(result("index", { { "uid", "1001" } })["student_info"]["student_id"], "32");
    EXPECT_EQ(result("unbind_student", { { "uid", "1001" }, { "unbind_student_id", "31" } })["result"], 0);
    EXPECT_EQ(result("me", { { "uid", "1001" } })["clist"].size(), 1u);
}

} // namespace

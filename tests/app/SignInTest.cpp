/*
 * Drives the headless app through text scripts on the sign-in screen: typing the phone and code,
 * asking for an SMS code and watching its countdown, the validation messages, and binding a first
 * child. Each test runs its script, requires exit status 0 and prints the output when it fails,
 * then reads the window dumps and defaults files the script wrote by name. The fake service
 * records every request, so the checks also count what reached it, and fixSmsCode sets the code it
 * sends before the script starts.
 */
#include <string>
#include <vector>

#include "app/HeadlessAppFixture.h"
#include "ui/input/UITextField.h"

using sf::Value;

namespace {

// Taps a field by its placeholder and types; the caller appends the text and a newline.
const std::string kTypePhone = "tap 请输入手机号码\ntype ";
const std::string kTypeCode = "tap 请输入验证码\ntype ";

// Returns the params of each recorded request whose command matches, in the order they were
// recorded; a request without a command reads as an empty name.
std::vector<nlohmann::json> requestsNamed(const nlohmann::json& requests, const std::string& command)
{
    std::vector<nlohmann::json> found;
    for (const auto& request : requests) {
        if (request.value("command", "") == command)
            found.push_back(request["params"]);
    }
    return found;
}

std::string hudMessage(const Value& dumped)
{
    return dumped["hud"]["message"].description();
}

} // namespace

class SignIn : public HeadlessApp {
protected:
    // The defaults file the app wrote, as a dictionary.
    Value defaults(const std::string& name) const { return dump(name); }
};

TEST_F(SignIn, DemoAccountReachesTheTabShellWithoutAnSms)
{
    // The demo number and code sign in straight away, with no SMS asked for.
    ASSERT_EQ(runScript("settle\n" + kTypePhone + "14700002580\n" + kTypeCode + "807193\ntap 登 录\nsettle\ndump "
                  + path("shell.json") + "\ndefaults " + path("defaults.json") + "\nquit\n"),
        0)
        << output();

    EXPECT_EQ(dump("shell.json")["selectedTab"].string(), "成长记录");
    Value stored = defaults("defaults.json");
    EXPECT_EQ(stored["uid"].description(), "1001");
    EXPECT_EQ(stored["student_id"].description(), "31");
    EXPECT_EQ(stored["phoneNum"].description(), "14700002580");

    auto requests = service().requests();
    // No SMS request, and exactly one login carrying the typed phone and code.
    EXPECT_TRUE(requestsNamed(requests, "sms").empty());
    auto logins = requestsNamed(requests, "login");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].value("phone", ""), "14700002580");
    EXPECT_EQ(logins[0].value("code", ""), "807193");
}

TEST_F(SignIn, CodeFromSmsCountsDownThenSignsIn)
{
    // Set before the script runs, so the code typed later matches what the service sends.
    ASSERT_TRUE(service().fixSmsCode("246810"));
    // The first dump, taken right after settling, shows 59; one second later 58; 57 seconds after
    // that 1; one more second and the button shows its label again.
    std::string script = "settle\n" + kTypePhone + "13700137004\ntap 获取验证码\nsettle\ndump " + path("59.json")
        + "\nwait 1\ndump " + path("58.json") + "\nwait 57\ndump " + path("1.json") + "\nwait 1\ndump "
        + path("idle.json") + "\n" + kTypeCode + "246810\ntap 登 录\nsettle\ndump " + path("shell.json") + "\ndefaults "
        + path("defaults.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value first = dump("59.json");
    EXPECT_FALSE(findInWindow(first, "59秒后重发").isNone());
    EXPECT_EQ(first["hud"]["kind"].description(), "success");
    EXPECT_EQ(hudMessage(first), "验证码已发送");
    EXPECT_FALSE(findInWindow(dump("58.json"), "58秒后重发").isNone());
    EXPECT_FALSE(findInWindow(dump("1.json"), "1秒后重发").isNone());
    Value idle = dump("idle.json");
    EXPECT_FALSE(findInWindow(idle, "获取验证码").isNone());
    // The countdown returns to the label and never shows 0.
    EXPECT_TRUE(findInWindow(idle, "0秒后重发").isNone());

    EXPECT_EQ(dump("shell.json")["selectedTab"].string(), "成长记录");
    // The student id the service answers with for this number.
    EXPECT_EQ(defaults("defaults.json")["student_id"].description(), "41");
    auto requests = service().requests();
    ASSERT_EQ(requestsNamed(requests, "sms").size(), 1u);
    EXPECT_EQ(requestsNamed(requests, "sms")[0].value("phone", ""), "13700137004");
    ASSERT_EQ(requestsNamed(requests, "login").size(), 1u);
}

TEST_F(SignIn, NumberChangedAfterTheCodeWasRequestedAsksForANewCode)
{
    ASSERT_TRUE(service().fixSmsCode("246810"));
    // The phone field's clear button, with the form raised above the keyboard.
    sf::UITextField probe(sf::CGRect { 10, 667 - 235, 375 - 100, 30 });
    probe.setClearButtonMode(sf::UITextFieldViewMode::Always);
    sf::CGRect clear = probe.clearButtonRectForBounds(probe.bounds());
    std::string clearTap = "tap-at " + std::to_string(10 + clear.midX()) + " " + std::to_string(667 - 235 - 150 + clear.midY());

    // Asks for a code for one number, clears it, types another, then enters the code and logs in.
    std::string script = "settle\n" + kTypePhone + "13700137004\ntap 获取验证码\nsettle\nwait 1\n" + clearTap
        + "\ntype 13900139003\n" + kTypeCode + "246810\ntap 登 录\nsettle\ndump " + path("form.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value form = dump("form.json");
    EXPECT_EQ(hudMessage(form), "请重新获取验证码！");
    EXPECT_FALSE(findInWindow(form, "13900139003").isNone());
    // Changing the number after asking for a code blocks the login: the new number stays in the
    // form and no login request is sent.
    EXPECT_TRUE(requestsNamed(service().requests(), "login").empty());
}

TEST_F(SignIn, ValidationMessagesComeInTheirOrder)
{
    // Each step adds to what the fields hold and taps a button.
    std::string script = "settle\ntap 登 录\ndump " + path("1.json") + "\n" + kTypePhone + "1370013700\ntap 获取验证码\ndump "
        + path("2.json") + "\ntap 登 录\ndump " + path("3.json") + "\ntype 4\ntap 登 录\ndump " + path("4.json") + "\n"
        + kTypeCode + "123\ntap 登 录\ndump " + path("5.json") + "\ntype 4\ntap 登 录\ndump " + path("6.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    struct Step {
        const char* file;
        const char* kind;
        const char* message;
    };
    const Step steps[] = {
        { "1.json", "info", "请输入正确的11位手机号码" },
        { "2.json", "error", "手机号码不正确！" },
        { "3.json", "info", "请输入正确的11位手机号码" },
        { "4.json", "info", "验证码不能为空" },
        { "5.json", "info", "验证码不正确" },
        { "6.json", "info", "验证码不正确" },
    };
    for (const auto& step : steps) {
        Value dumped = dump(step.file);
        EXPECT_EQ(dumped["hud"]["kind"].description(), step.kind) << step.file;
        EXPECT_EQ(hudMessage(dumped), step.message) << step.file;
    }
    // The short number neither started a countdown nor reached the service.
    EXPECT_FALSE(findInWindow(dump("2.json"), "获取验证码").isNone());
    auto requests = service().requests();
    EXPECT_TRUE(requestsNamed(requests, "sms").empty()) << requests.dump();
    EXPECT_TRUE(requestsNamed(requests, "login").empty()) << requests.dump();
}

TEST_F(SignIn, AccountWithoutAChildBindsOneThenReachesTheTabShell)
{
    ASSERT_TRUE(service().fixSmsCode("135790"));
    std::string signIn = "settle\n" + kTypePhone + "13900139003\ntap 获取验证码\nsettle\n" + kTypeCode
        + "135790\ntap 登 录\nsettle\nwait 1\n";
    std::string script = signIn + "dump " + path("add.json") + "\nscreenshot " + path("add.png")
        + "\ntap 孩子的学籍号\ntype G110102201402020051\ntap 孩子姓名\ntype 赵一鸣\ntap 提  交\nsettle\nwait 1\ndump "
        + path("shell.json") + "\ndefaults " + path("defaults.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    Value add = dump("add.json");
    // The navigation holds just the add-child screen, while the login screen is still in the tree
    // beneath it.
    EXPECT_EQ(add["navigation"].toJson(), R"(["添加孩子"])");
    EXPECT_FALSE(findInWindow(add, "登 录").isNone()) << "the login screen stays under the add-child screen";

    EXPECT_EQ(dump("shell.json")["selectedTab"].string(), "成长记录");
    Value stored = defaults("defaults.json");
    EXPECT_EQ(stored["uid"].description(), "1003");
    auto binds = requestsNamed(service().requests(), "bind_student");
    ASSERT_EQ(binds.size(), 1u);
    EXPECT_EQ(binds[0].value("bind_student_id", ""), "G110102201402020051");
    EXPECT_EQ(binds[0].value("student_name", ""), "赵一鸣");
    // The bind request carries the typed id and name, type -1 and the new account's uid.
    EXPECT_EQ(binds[0].value("type", ""), "-1");
    EXPECT_EQ(binds[0].value("uid", ""), "1003");
}

// The form is gone with the signed-out window: not drawn, not in the tree, not focusable.
TEST_F(SignIn, FirstChildFormLeavesTheWindowWithTheLoginScreen)
{
    ASSERT_TRUE(service().fixSmsCode("135790"));
    // Binds a child, logs out from settings, then signs in with the demo number; none of the three
    // dumps may hold the form's texts.
    std::string script = "settle\n" + kTypePhone + "13900139003\ntap 获取验证码\nsettle\n" + kTypeCode
        + "135790\ntap 登 录\nsettle\nwait 1\ntap 孩子的学籍号\ntype G110102201402020051\ntap 孩子姓名\ntype 赵一鸣\n"
        + "tap 提  交\nsettle\nwait 1\ndump " + path("bound.json") + "\ntap 我的\nsettle\nwait 1\ntap 设置\nwait 1\n"
        + "tap 退 出\nsettle\nwait 1\ndump " + path("signed-out.json") + "\n" + kTypePhone + "14700002580\n" + kTypeCode
        + "807193\ntap 登 录\nsettle\nwait 1\ndump " + path("signed-in.json") + "\nquit\n";
    ASSERT_EQ(runScript(script), 0) << output();

    for (const char* name : { "bound.json", "signed-out.json", "signed-in.json" }) {
        Value dumped = dump(name);
        EXPECT_TRUE(findInWindow(dumped, "G110102201402020051").isNone()) << name;
        EXPECT_TRUE(findInWindow(dumped, "孩子姓名").isNone()) << name;
        EXPECT_TRUE(findInWindow(dumped, "提  交").isNone()) << name;
    }
    EXPECT_EQ(dump("bound.json")["selectedTab"].string(), "成长记录");
    EXPECT_FALSE(findInWindow(dump("signed-out.json"), "登 录").isNone());
    EXPECT_EQ(dump("signed-in.json")["selectedTab"].string(), "成长记录");
}

TEST_F(SignIn, NextLaunchOfAnAccountWithoutAChildOpensTheAddChildScreen)
{
    ASSERT_TRUE(service().fixSmsCode("135790"));
    ASSERT_EQ(runScript("settle\n" + kTypePhone + "13900139003\ntap 获取验证码\nsettle\n" + kTypeCode
                  + "135790\ntap 登 录\nsettle\nquit\n"),
        0)
        << output();

    // A second run of the app reads only the state that the first run stored.
    ASSERT_EQ(runScript("settle\nwait 1\ndump " + path("launch.json") + "\nquit\n"), 0) << output();
    Value launch = dump("launch.json");
    EXPECT_EQ(launch["navigation"].toJson(), R"(["添加孩子"])");
    EXPECT_FALSE(findInWindow(launch, "登 录").isNone());
    EXPECT_FALSE(findInWindow(launch, "提  交").isNone());
}

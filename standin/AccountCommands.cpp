// Signing in and binding children.
#include <random>

#include "CommonProject/Src/Helper/Settings.h"
#include "standin/Command.h"

namespace standin {

namespace {

// Six decimal digits, zero-padded: a draw of 42 becomes "000042". The buffer holds six digits plus
// the terminator.
std::string freshCode()
{
    // Seeded once from random_device, then shared by every later call.
    static std::mt19937 generator { std::random_device {}() };
    std::uniform_int_distribution<int> digits(0, 999999);
    char code[8];
    std::snprintf(code, sizeof code, "%06d", digits(generator));
    return code;
}

nlohmann::json sms(CommandContext& ctx)
{
    std::string phone = ctx.textOr("phone");
    if (!isPhoneNumber(phone))
        return refused("手机号码不正确！");
    const Settings& settings = Settings::current();
    // Only fresh random codes are limited: the demo code and a code a test fixed are known.
    bool fresh = phone != settings.demoPhone && ctx.store.fixedCode().empty();
    if (fresh && !ctx.store.sentCodes().mayAsk(phone))
        return refused("验证码发送过于频繁，请稍后再试");
    // The demo phone takes the demo code even when a fixed code is set. Otherwise a fixed code
    // wins over a random one.
    std::string code = phone == settings.demoPhone ? settings.demoCode
        : !fresh                                   ? ctx.store.fixedCode()
                                                   : freshCode();
    // Remembered so that login's store check can match it; the reply also carries the code itself
    // under "num".
    ctx.store.sentCodes().remember(phone, code);
    auto reply = accepted("验证码已发送");
    reply["num"] = code;
    return reply;
}

// Login refusals repeat the message in "resultStr", which an accepted login sets to an empty
// string.
nlohmann::json loginRefused(const std::string& text)
{
    auto reply = refused(text);
    reply["resultStr"] = text;
    return reply;
}

nlohmann::json login(CommandContext& ctx)
{
    std::string phone = ctx.textOr("phone");
    if (!isPhoneNumber(phone))
        return loginRefused("请输入正确的11位手机号码");
    // Only the last code sent to the phone signs in, while it is fresh and until five wrong
    // tries; the demo phone always takes the demo code.
    std::string code = ctx.textOr("code");
    const Settings& settings = Settings::current();
    // The demo phone is judged here against the settings and never reaches the store's check. An
    // empty code counts as Missing before any comparison.
    auto check = phone == settings.demoPhone
        ? (code.empty() ? SentCodes::Check::Missing : code == settings.demoCode ? SentCodes::Check::Accepted
                                                                                : SentCodes::Check::Wrong)
        : ctx.store.sentCodes().check(phone, code);
    switch (check) {
    case SentCodes::Check::Accepted:
        break;
    case SentCodes::Check::Missing:
        return loginRefused("请输入验证码");
    case SentCodes::Check::Wrong:
        return loginRefused("验证码不正确");
    case SentCodes::Check::Spent:
        return loginRefused("验证码已失效，请重新获取");
    }
    // A phone with no parent yet gets a new parent record on its first accepted sign-in.
    nlohmann::json* parent = ctx.store.parentByPhone(phone);
    if (!parent)
        parent = &ctx.store.addParent(phone, {});
    // No child id is asked for, so Store::childFor picks the parent's own. When no student record
    // matches, student_name stays empty.
    std::string childId = ctx.store.childFor(*parent, {});
    auto reply = accepted();
    reply["resultStr"] = "";
    reply["uid"] = parent->value("uid", "");
    reply["student_id"] = childId;
    reply["student_name"] = "";
    if (const auto* child = ctx.store.student(childId))
        reply["student_name"] = child->value("student_name", "");
    return reply;
}

nlohmann::json bindStudent(CommandContext& ctx)
{
    nlohmann::json* parent = ctx.parent();
    if (!parent)
        return refused("请先登录");
    // Only parents the store counts as major may bind.
    if (!ctx.store.isMajor(*parent))
        return refused("辅助帐号不能绑定孩子");
    std::string number = trimmed(ctx.textOr("bind_student_id"));
    std::string name = trimmed(ctx.textOr("student_name"));
    if (number.empty() || name.empty())
        return refused("请填写孩子的学籍号和姓名");
    nlohmann::json* child = ctx.store.studentByNumber(number);
    if (!child)
        return refused("找不到该学生，请核对学籍号");
    std::string childId = child->value("student_id", "");
    // A held child is refused before the name is compared, so a bound number with a wrong name
    // reports the binding, not the mismatch.
    if (nlohmann::json* holder = ctx.store.holderOf(childId))
        return refused(holder == parent ? "该孩子已经绑定" : "该学生已被其他家长绑定");
    if (child->value("student_name", "") != name)
        return refused("学籍号与孩子姓名不符");
    (*parent)["children"].push_back(childId);
    // The new child becomes the selected one when none is selected yet, or when the request's type
    // is "-1".
    if (parent->value("selected", "").empty() || ctx.textOr("type") == "-1")
        (*parent)["selected"] = childId;
    auto reply = accepted("绑定成功");
    reply["student_id"] = childId;
    return reply;
}

} // namespace

// Registers the three account commands under the names requests use.
void addAccountCommands(CommandTable& table)
{
    table["sms"] = sms;
    table["login"] = login;
    table["bind_student"] = bindStudent;
}

} // namespace standin

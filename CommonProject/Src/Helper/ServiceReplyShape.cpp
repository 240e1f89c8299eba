/*
 * Checks a cleaned Result object against a fixed table of the members each screen reads, looked up
 * by command name. of() finds a command's shape, and fits() walks its members through fitsMembers
 * and fitsKind, which call each other to check nested record lists.
 */
#include "CommonProject/Src/Helper/ServiceReplyShape.h"

#include <algorithm>
#include <map>

namespace {

using Kind = ServiceReplyShape::Kind;
using Need = ServiceReplyShape::Need;

bool isDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isWhole(std::string_view text)
{
    // A lone "-" leaves nothing and fails, and so does the empty text; "-12" and "0" pass.
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    return isDigits(text);
}

using Members = std::vector<ServiceReplyShape::Member>;

// The members each screen reads, by command.
const std::map<std::string_view, ServiceReplyShape>& shapes()
{
    // These tables are function-local statics, built on the first call and kept for the program's
    // life, so the pointers that of() returns stay valid. Every key is a string literal, so the
    // string_view members never outlive their text.
    static const Members child {
        { "student_id", Kind::Id, Need::Always },
        { "student_name", Kind::Text },
        { "student_img", Kind::Text },
        { "student_select", Kind::Text },
        { "student_sex", Kind::Text },
        { "student_school", Kind::Text },
        { "student_num", Kind::Text },
    };
    static const Members plannedItem {
        { "item_id", Kind::Whole, Need::Always },
        { "hint", Kind::Text },
        { "count", Kind::Whole },
    };
    static const Members otherItem { { "item_id", Kind::Whole, Need::Always } };
    static const Members sms {
        { "result", Kind::Whole, Need::Always },
        { "msg", Kind::Text },
        { "num", Kind::Text },
    };
    static const Members login {
        { "result", Kind::Whole, Need::Always },
        { "msg", Kind::Text },
        { "resultStr", Kind::Text },
        { "uid", Kind::Id, Need::WhenAccepted },
        { "student_id", Kind::IdOrNone },
    };
    static const Members me {
        { "img", Kind::Text },
        { "name", Kind::Text },
        { "phone", Kind::Text },
        { "role", Kind::Text },
        { "major", Kind::Text },
        { "clist", Kind::Records, Need::Optional, child },
    };
    static const Members training {
        { "used_title", Kind::Text },
        { "unused_title", Kind::Text },
        { "used_list", Kind::Records, Need::Optional, plannedItem },
        { "unused_list", Kind::Records, Need::Optional, otherItem },
    };
    static const std::map<std::string_view, ServiceReplyShape> table {
        { "sms", ServiceReplyShape(sms) },
        { "login", ServiceReplyShape(login) },
        { "me", ServiceReplyShape(me) },
        { "training", ServiceReplyShape(training) },
    };
    return table;
}

} // namespace

const ServiceReplyShape* ServiceReplyShape::of(std::string_view command)
{
    const auto& table = shapes();
    auto found = table.find(command);
    return found == table.end() ? nullptr : &found->second;
}

bool ServiceReplyShape::fits(const sf::Value& result) const
{
    return fitsMembers(m_members, result);
}

bool ServiceReplyShape::fitsMembers(const std::vector<Member>& members, const sf::Value& object)
{
    if (!object.isDictionary())
        return false;
    const sf::Value status = object["result"];
    // Acceptance is read from this object's own "result". A nested record without "result"
    // therefore counts as not accepted, and its WhenAccepted members are skipped. For login,
    // "result" "-1" fits without "uid", while "0" without "uid" does not fit.
    const bool accepted = status.isString() && isWhole(status.string()) && status.intValue() == 0;
    return std::all_of(members.begin(), members.end(), [&](const Member& member) {
        // What a refusal need not carry is not read from it either.
        if (member.need == Need::WhenAccepted && !accepted)
            return true;
        const sf::Value value = object[member.key];
        // A missing member fits only when it is Optional. A member that is present must match its
        // kind even when it is Optional.
        if (value.isNone())
            return member.need == Need::Optional;
        return fitsKind(member, value);
    });
}

bool ServiceReplyShape::fitsKind(const Member& member, const sf::Value& value)
{
    if (member.kind == Kind::Records) {
        const sf::ArrayStorage* entries = value.arrayStorage();
        // A value that is not an array fails, and an empty array fits because all_of holds over no
        // entries.
        return entries && std::all_of(entries->begin(), entries->end(), [&member](const sf::Value& entry) {
            return fitsMembers(member.record, entry);
        });
    }
    // Every kind except Records needs text, so a value that is not a string fails here.
    if (!value.isString())
        return false;
    const std::string& text = value.string();
    switch (member.kind) {
    case Kind::Text:
        return true;
    case Kind::Whole:
        return isWhole(text);
    case Kind::Id:
        return isDigits(text);
    case Kind::IdOrNone:
        return text.empty() || isDigits(text);
    case Kind::Records:
        break;
    }
    return false;
}

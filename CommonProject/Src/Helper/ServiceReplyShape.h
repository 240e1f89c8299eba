#pragma once

#include <string_view>
#include <vector>

#include "foundation/Value.h"

// What a screen needs of a command's Result object. Shapes are read after cleaning, where null
// is the empty text and numbers and true are their decimal text, so a member's kind is told by
// its text: an id is digits, a list is an array. A Result object that does not fit is a reply
// the screen cannot read.
class ServiceReplyShape {
public:
    enum class Kind {
        Text, // any text
        Whole, // a whole number: optional minus, digits
        Id, // digits, not empty
        IdOrNone, // digits, or empty for none
        Records, // an array of objects, each fitting the member's own members
    };
    // When a member must be there: never (but typed when it is), when "result" is 0, always.
    enum class Need { Optional,
        WhenAccepted,
        Always };

    struct Member {
        std::string_view key;
        Kind kind;
        Need need { Need::Optional };
        std::vector<Member> record {};
    };

    explicit ServiceReplyShape(std::vector<Member> members)
        : m_members(std::move(members))
    {
    }

    // True when the Result object is an object whose members fit.
    bool fits(const sf::Value& result) const;

    // The shape the screens need of a command's Result object; null for a command whose
    // replies are checked by their screens alone.
    static const ServiceReplyShape* of(std::string_view command);

private:
    static bool fitsMembers(const std::vector<Member>& members, const sf::Value& object);
    static bool fitsKind(const Member& member, const sf::Value& value);

    std::vector<Member> m_members;
};

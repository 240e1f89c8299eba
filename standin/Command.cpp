/*
 * Helpers shared by the commands: reading request parameters as text, building image URLs, finding
 * the signed-in parent and the child from the parameters, and building the two reply shapes, with
 * result 0 or -1.
 */
#include "standin/Command.h"

#include <regex>

#include "standin/Digest.h"

namespace standin {

std::optional<std::string> CommandContext::text(const char* key) const
{
    if (!params.is_object())
        return std::nullopt;
    auto found = params.find(key);
    // Absent members, null, arrays and objects give nothing; any other value is turned into text
    // by Digest::valueText.
    if (found == params.end() || found->is_null() || found->is_structured())
        return std::nullopt;
    return Digest::valueText(*found);
}

std::string CommandContext::textOr(const char* key, std::string fallback) const
{
    auto value = text(key);
    return value ? *value : std::move(fallback);
}

std::string CommandContext::imageUrl(const std::string& name) const
{
    if (name.empty())
        return {};
    // Full http(s) URLs pass through unchanged; any other name "abc" becomes baseUrl +
    // "images/abc.png".
    if (name.starts_with("http://") || name.starts_with("https://"))
        return name;
    return baseUrl + "images/" + name + ".png";
}

nlohmann::json* CommandContext::parent() const
{
    auto uid = text("uid");
    return uid ? store.parentByUid(*uid) : nullptr;
}

std::string CommandContext::childId() const
{
    nlohmann::json* signedIn = parent();
    return signedIn ? store.childFor(*signedIn, textOr("student_id")) : std::string();
}

nlohmann::json CommandContext::childRefusal() const
{
    // Without a signed-in parent the answer asks to log in; with one, it asks to bind a child.
    return parent() ? refused("请先绑定孩子") : refused("请先登录");
}

nlohmann::json accepted(const std::string& msg)
{
    return { { "result", 0 }, { "msg", msg } };
}

nlohmann::json refused(const std::string& msg)
{
    return { { "result", -1 }, { "msg", msg } };
}

bool isPhoneNumber(const std::string& text)
{
    // A 1 followed by exactly ten digits, eleven in all.
    static const std::regex pattern("^1[0-9]{10}$");
    return std::regex_match(text, pattern);
}

std::string trimmed(const std::string& text)
{
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // Only spaces and tabs are stripped: "  ab\t" gives "ab", and a blank text gives an empty one.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace standin

/*
 * Wraps a service reply, picks out its "VisitorResult" object and decides which overlay text, if
 * any, to show for its code.
 */
#include "CommonProject/Src/Helper/ServiceReply.h"

#include "ui/overlays/ProgressHUD.h"

ServiceReply ServiceReply::received(const sf::Value& reply)
{
    sf::ProgressHUD::dismiss();
    return ServiceReply(reply);
}

ServiceReply::ServiceReply(const sf::Value& reply)
    : m_reply(reply)
{
    // When "VisitorResult" is missing or is not an object, m_result keeps its default value, so
    // hasResult() is false.
    sf::Value result = reply["VisitorResult"];
    if (result.isDictionary())
        m_result = result;
}

long long ServiceReply::code() const
{
    return m_result["result"].intValue();
}

std::string ServiceReply::message(std::string_view key) const
{
    return m_result[key].description();
}

std::string ServiceReply::headerMessage() const
{
    return m_reply["header"]["msg"].description();
}

bool ServiceReply::showMissingResult() const
{
    if (hasResult())
        return false;
    sf::ProgressHUD::showErrorWithStatus(headerMessage());
    return true;
}

bool ServiceReply::showOutcome(AcceptedMessage accepted, std::string_view refusalKey) const
{
    if (showMissingResult())
        return false;
    const long long status = code();
    // Codes other than 0 and -1 show nothing and return false. For example, code -1 with an empty
    // refusal member and "msg" set to "busy" shows "busy" and returns false.
    if (status != 0 && status != -1)
        return false;
    std::string text = message(status == -1 ? refusalKey : "msg");
    // A refusal shows the text it has: the screen's own member, else "msg".
    if (status == -1 && text.empty())
        text = message();
    if (!text.empty() && (status == -1 || accepted == AcceptedMessage::Shown))
        sf::ProgressHUD::showInfoWithStatus(text);
    return status == 0;
}

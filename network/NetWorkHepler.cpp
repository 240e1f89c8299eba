/*
 * Checks and decodes service replies and shows the transport-failure alert. readReply tests the
 * transport result, status, content type and body, then parses the body and checks the envelope.
 * decodeCleanedReply then splits on the header code. It wraps code-200 data with the request URL,
 * passes refusals through with a default message, and gives none for code 200 without data.
 */
#include "network/NetWorkHepler.h"

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "ui/overlays/AlertCenter.h"

#include <algorithm>
#include <cctype>

namespace {

long long headerCode(const sf::Value& reply)
{
    sf::Value code = reply["header"]["code"];
    // Only a string or number code is read; any other kind, or no header, counts as 0 and so never
    // as success.
    return code.isString() || code.isNumber() ? code.intValue() : 0;
}

bool isEmptyData(const sf::Value& data)
{
    // Empty means none, null, an empty dictionary or array, or an empty string; a number such as 0
    // counts as data.
    if (data.isNone() || data.isNull())
        return true;
    if (data.isDictionary() || data.isArray())
        return data.empty();
    return data.isString() && data.string().empty();
}

bool isAcceptableContentType(const sf::HttpResponse& response)
{
    // Keeps only the media type before any parameters, without spaces and in lower case:
    // "Application/JSON; charset=utf-8" becomes "application/json".
    std::string type = response.contentType.substr(0, response.contentType.find(';'));
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }), type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    // A missing content type passes only with an empty body, which readReply then rejects as
    // blank.
    if (type.empty())
        return response.body.empty();
    return type == "application/json" || type == "text/json" || type == "text/javascript";
}

bool isBlankBody(const std::string& body)
{
    return body.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

int NetWorkHepler::readReply(const sf::HttpResponse& response, sf::Value& reply)
{
    // Checks run in order: a transport error code wins, then a non-2xx status, then the content
    // type, then the body.
    if (response.errorCode != 0)
        return response.errorCode;
    if (response.status < 200 || response.status > 299)
        return sf::HttpError::BadServerResponse;
    if (!isAcceptableContentType(response))
        return sf::HttpError::CannotDecodeContentData;
    // An accepted reply always carries its envelope: nothing at all cannot be read either.
    if (isBlankBody(response.body))
        return kNotJsonError;
    reply = sf::Value::parseCleanedJson(response.body);
    if (reply.isNone() || !isReadableReply(reply))
        return kNotJsonError;
    return 0;
}

sf::Value NetWorkHepler::requestFinished(const sf::Value& reply, const std::string& url, const sf::Value& tag)
{
    return decodeCleanedReply(PreHelper::convertNullObject(reply), url, tag);
}

sf::Value NetWorkHepler::decodeCleanedReply(const sf::Value& cleaned, const std::string& url, const sf::Value&)
{
    if (headerCode(cleaned) != 200) {
        // A refusal without a message would show an empty overlay.
        sf::Value header = cleaned["header"];
        if (header.isDictionary() && PreHelper::isBlankString(header["msg"]))
            header.set("msg", "服务器繁忙，请稍后重试");
        return cleaned;
    }
    sf::Value data = cleaned["data"];
    if (isEmptyData(data))
        return {};
    return sf::Value::dictionary({ { "VisitorUrl", url }, { "VisitorResult", data } });
}

bool NetWorkHepler::isReadableReply(const sf::Value& reply)
{
    if (!reply.isDictionary())
        return false;
    // Any refusal is readable so its message can reach the screen; only code-200 data must be an
    // object, an array or empty.
    if (headerCode(reply) != 200)
        return true;
    sf::Value data = reply["data"];
    return isEmptyData(data) || data.isDictionary() || data.isArray();
}

std::string NetWorkHepler::failureMessage(int errorCode)
{
    // Codes 1 and 2 have their own messages; every other code shares the general one.
    switch (errorCode) {
    case 1:
        return "无法连接网络，请检查网络设置后重试！";
    case 2:
        return "请求超时！";
    default:
        return "请求出错，未能连接到服务器！";
    }
}

void NetWorkHepler::requestFailed(int errorCode)
{
    sf::AlertCenter::shared().present({ sf::AlertRecord::Style::Alert, "温馨提示", failureMessage(errorCode), { "知道了" }, nullptr });
}

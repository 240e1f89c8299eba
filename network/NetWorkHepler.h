#pragma once

#include <string>

#include "foundation/HttpClient.h"
#include "foundation/Value.h"

// Reply decoding and the transport-failure alert.
class NetWorkHepler {
public:
    NetWorkHepler() = delete;

    // The decoded reply: {"VisitorUrl", "VisitorResult"} for code 200 with data, the whole
    // cleaned reply for any other code, none for code 200 without data.
    static sf::Value requestFinished(const sf::Value& reply, const std::string& url, const sf::Value& tag);
    // The same for a reply already cleaned (as readReply gives it): nothing is copied again.
    static sf::Value decodeCleanedReply(const sf::Value& cleaned, const std::string& url, const sf::Value& tag);
    // Shows the one "温馨提示" alert whose message the error code chooses.
    static void requestFailed(int errorCode);
    static std::string failureMessage(int errorCode);

    // False for replies the screens cannot read: a top level that is not an object, or
    // code 200 with data that is neither an object, an array nor empty.
    static bool isReadableReply(const sf::Value& reply);

    // Checks an arrived reply as a JSON reader would (status 2xx, a JSON content type, a
    // readable document, so not an empty body). Gives 0 and the cleaned document, or an
    // error code.
    static int readReply(const sf::HttpResponse& response, sf::Value& reply);
    static constexpr int kNotJsonError = 3840;
};

/*
 * Tests the reply path of NetWorkHepler. readReply decides whether a received HTTP response is
 * readable JSON and returns 0 or an error code. requestFinished turns a parsed reply into a
 * two-entry result holding the URL and the cleaned data, or into the whole cleaned reply on
 * refusal. requestFailed raises one alert chosen by error code. A header code of 200 counts as
 * accepted whether it is a number or text.
 */
#include <gtest/gtest.h>

#include "network/NetWorkHepler.h"
#include "ui/overlays/AlertCenter.h"

using sf::Value;

namespace {
const std::string kUrl = "http://127.0.0.1:3000/login";

Value decode(const std::string& json)
{
    return NetWorkHepler::requestFinished(Value::parseJson(json), kUrl, Value());
}
} // namespace

TEST(ReplyDecoder, AcceptedRepliesWithoutDataCallNothing)
{
    // Empty, null, missing, array or text data all give none, so no handler runs.
    for (const char* json : { R"({"header":{"code":200},"data":{}})", R"({"header":{"code":200},"data":null})",
             R"({"header":{"code":200}})", R"({"header":{"code":200},"data":[]})",
             R"({"header":{"code":"200"},"data":""})" })
        EXPECT_TRUE(decode(json).isNone()) << json;
}

TEST(ReplyDecoder, AcceptedReplyWithDataGivesExactlyUrlAndResult)
{
    for (const char* json : { R"({"header":{"code":200,"msg":""},"data":{"result":0,"x":null}})",
             R"({"header":{"code":"200"},"data":{"result":0,"x":null}})" }) {
        Value reply = decode(json);
        ASSERT_TRUE(reply.isDictionary()) << json;
        // Exactly two keys, VisitorUrl and VisitorResult. The data is cleaned, so 0 becomes "0"
        // and null becomes empty text.
        EXPECT_EQ(reply.count(), 2u);
        EXPECT_EQ(reply["VisitorUrl"].string(), kUrl);
        EXPECT_EQ(reply["VisitorResult"]["result"].string(), "0");
        EXPECT_EQ(reply["VisitorResult"]["x"].string(), "");
    }
}

TEST(ReplyDecoder, RefusalGivesTheWholeCleanedReply)
{
    Value reply = decode(R"({"header":{"code":500,"msg":"服务器错误"},"data":{"result":0}})");
    // A header code other than 200 returns the whole reply instead of the VisitorResult wrapper.
    EXPECT_FALSE(reply.contains("VisitorResult"));
    EXPECT_EQ(reply["header"]["code"].string(), "500");
    EXPECT_EQ(reply["header"]["msg"].string(), "服务器错误");
    EXPECT_EQ(reply["data"]["result"].string(), "0");
}

TEST(ReplyDecoder, RefusalWithoutMessageGetsAReadableOne)
{
    // An empty or missing msg is replaced with a fixed readable message.
    EXPECT_EQ(decode(R"({"header":{"code":401,"msg":""}})")["header"]["msg"].string(), "服务器繁忙，请稍后重试");
    EXPECT_EQ(decode(R"({"header":{"code":401}})")["header"]["msg"].string(), "服务器繁忙，请稍后重试");
}

TEST(ReplyDecoder, ReadabilityOfArrivedReplies)
{
    struct Case {
        long status;
        const char* type;
        const char* body;
        int error;
    };
    // An empty or whitespace-only body is not JSON even without a content type. A non-empty body
    // needs a JSON or JavaScript content type, matched without regard to case or parameters.
    // Status 500 is rejected although its body is valid. A header code of 500 is still readable
    // here, because refusal is decided later. A top-level array, or data that is text or a number,
    // is not accepted.
    const Case cases[] = {
        { 200, "application/json", R"({"header":{"code":200},"data":{"a":1}})", 0 },
        { 200, "text/json; charset=utf-8", R"({"header":{"code":200},"data":{"a":1}})", 0 },
        { 200, "Text/JavaScript", R"({"header":{"code":500}})", 0 },
        { 200, "application/json", "", NetWorkHepler::kNotJsonError },
        { 200, "", "", NetWorkHepler::kNotJsonError },
        { 200, "application/json", " \r\n", NetWorkHepler::kNotJsonError },
        { 500, "application/json", R"({"header":{"code":200}})", sf::HttpError::BadServerResponse },
        { 200, "text/html", R"({"header":{"code":200}})", sf::HttpError::CannotDecodeContentData },
        { 200, "", R"({"header":{"code":200}})", sf::HttpError::CannotDecodeContentData },
        { 200, "application/json", "<html>", NetWorkHepler::kNotJsonError },
        { 200, "application/json", "[1,2]", NetWorkHepler::kNotJsonError },
        { 200, "application/json", R"({"header":{"code":200},"data":"text"})", NetWorkHepler::kNotJsonError },
        { 200, "application/json", R"({"header":{"code":200},"data":7})", NetWorkHepler::kNotJsonError },
    };
    for (const auto& c : cases) {
        sf::HttpResponse response { c.status, c.type, c.body, 0 };
        Value reply;
        EXPECT_EQ(NetWorkHepler::readReply(response, reply), c.error) << c.type << " " << c.body;
    }
}

TEST(ReplyDecoder, FailureAlertMessages)
{
    struct Case {
        int code;
        const char* message;
    };
    // Codes 1 and 2 have messages of their own, while the timeout error and 3840 share the generic
    // message.
    const Case cases[] = { { 1, "无法连接网络，请检查网络设置后重试！" }, { 2, "请求超时！" },
        { sf::HttpError::TimedOut, "请求出错，未能连接到服务器！" },
        { 3840, "请求出错，未能连接到服务器！" } };
    for (const auto& c : cases) {
        sf::AlertCenter::shared().reset();
        NetWorkHepler::requestFailed(c.code);
        ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
        const auto& alert = sf::AlertCenter::shared().alerts().back();
        EXPECT_EQ(alert.title, "温馨提示");
        EXPECT_EQ(alert.message, c.message);
        // Each alert offers a single button.
        EXPECT_EQ(alert.buttons, std::vector<std::string> { "知道了" });
    }
}

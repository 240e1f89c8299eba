/*
 * Checks how ServiceReply turns a parsed service reply into a progress overlay and a go-on flag.
 * Each case resets the shared overlay, calls showOutcome or showMissingResult, then reads the
 * overlay's kind and message.
 */
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/ServiceReply.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

using Kind = sf::ProgressHUD::Kind;
using Shown = ServiceReply::AcceptedMessage;

TEST(ServiceReply, OutcomeOverlaysFollowTheResultAndTheScreensDeviation)
{
    struct Case {
        const char* reply;
        Shown accepted;
        const char* refusalKey;
        bool goesOn;
        Kind kind;
        const char* message;
    };
    const char* const refusedBoth = R"({"VisitorResult":{"result":-1,"msg":"m","resultStr":"r"}})";
    // A VisitorResult that is not an object shows the header msg as an error and stops. Results 0
    // and "0" go on, showing msg only when accepted is Shown. A result of -1 stops and shows the
    // refusal key's text whatever accepted is; it falls back to msg when that key is absent, and
    // shows nothing when both are empty. Any other result, such as 2, stops without showing
    // anything.
    const Case cases[] = {
        { R"({"header":{"msg":"签名错误"}})", Shown::Shown, "msg", false, Kind::Error, "签名错误" },
        { R"({"VisitorResult":"text","header":{"msg":"h"}})", Shown::Shown, "msg", false, Kind::Error, "h" },
        { R"({"VisitorResult":{"result":0,"msg":"好"}})", Shown::Shown, "msg", true, Kind::Info, "好" },
        { R"({"VisitorResult":{"result":"0","msg":"好"}})", Shown::Hidden, "msg", true, Kind::None, "" },
        { refusedBoth, Shown::Shown, "msg", false, Kind::Info, "m" },
        { refusedBoth, Shown::Hidden, "resultStr", false, Kind::Info, "r" },
        { R"({"VisitorResult":{"result":-1,"msg":"m"}})", Shown::Hidden, "resultStr", false, Kind::Info, "m" },
        { R"({"VisitorResult":{"result":-1,"msg":"","resultStr":""}})", Shown::Hidden, "resultStr", false, Kind::None, "" },
        { R"({"VisitorResult":{"result":0,"resultStr":"r"}})", Shown::Shown, "resultStr", true, Kind::None, "" },
        { R"({"VisitorResult":{"result":2,"msg":"m"}})", Shown::Shown, "msg", false, Kind::None, "" },
    };
    for (const Case& c : cases) {
        // The overlay is shared, so each case starts from a reset one.
        sf::ProgressHUD::shared().reset();
        const ServiceReply reply(sf::Value::parseJson(c.reply));
        EXPECT_EQ(reply.showOutcome(c.accepted, c.refusalKey), c.goesOn) << c.reply;
        EXPECT_EQ(sf::ProgressHUD::shared().kind(), c.kind) << c.reply;
        EXPECT_EQ(sf::ProgressHUD::shared().message(), c.message) << c.reply;
    }
}

TEST(ServiceReply, MissingResultShowsTheHeaderMessageOnce)
{
    // A VisitorResult object counts as present, giving false and no overlay. An array counts as
    // missing and shows the header msg as an error.
    EXPECT_FALSE(ServiceReply(sf::Value::parseJson(R"({"VisitorResult":{"result":-1}})")).showMissingResult());
    EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    EXPECT_TRUE(ServiceReply(sf::Value::parseJson(R"({"VisitorResult":[],"header":{"msg":"坏"}})")).showMissingResult());
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), Kind::Error);
    EXPECT_EQ(sf::ProgressHUD::shared().message(), "坏");
}

} // namespace

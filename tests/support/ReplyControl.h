#pragma once

#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "support/ScreenContext.h"
#include "support/StandinProcess.h"
#include "ui/overlays/AlertCenter.h"

// Makes the stand-in answer a command with this "data" member (JSON text) in an accepted
// envelope, whatever it is asked, until its next reset.
inline bool answerWith(StandinProcess& service, const std::string& command, const std::string& data)
{
    nlohmann::json control { { "command", command }, { "mode", "reply" }, { "data", nlohmann::json::parse(data) } };
    return service.post("__control", control.dump()).status == 200;
}

// While it lives, the app signs its requests with a key the stand-in does not know: the service
// refuses each in the header, with this message and no Result object.
class RefusedSignature {
public:
    static constexpr const char* kMessage = "签名错误";

    RefusedSignature()
        : m_saved(Settings::current().digestKey)
    {
        Settings::current().digestKey = "0000000000000000";
    }
    ~RefusedSignature() { Settings::current().digestKey = m_saved; }
    RefusedSignature(const RefusedSignature&) = delete;
    RefusedSignature& operator=(const RefusedSignature&) = delete;

private:
    std::string m_saved;
};

// The screen asks the service again (ask() sends the request) and the stand-in answers the
// command with this Result object (JSON text); without one it refuses the request in the header,
// as a service does. Returns once the reply has been handled.
template <typename Ask>
void answerAsked(StandinProcess& service, const std::string& command, const std::optional<std::string>& data, Ask ask)
{
    std::optional<RefusedSignature> refused;
    if (data) {
        ASSERT_TRUE(answerWith(service, command, *data));
    } else {
        ASSERT_TRUE(service.control(command, "normal"));
        refused.emplace();
    }
    ask();
    ASSERT_TRUE(ScreenContext::settle());
    // What the reply's handler queued runs too.
    sf::RunLoop::main().runPending();
}

// The request layer's one alert for a reply that cannot be read is up.
inline void expectUnreadableReplyAlert()
{
    const auto& alerts = sf::AlertCenter::shared().alerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "温馨提示");
    EXPECT_EQ(alerts[0].message, "请求出错，未能连接到服务器！");
    EXPECT_EQ(alerts[0].buttons, std::vector<std::string> { "知道了" });
}

// A screen that refetches a command on its notification meets a reply of this "data": the
// alert shows and is closed with its button, as a person would.
inline void refetchUnreadable(StandinProcess& service, const std::string& command, const std::string& data)
{
    ASSERT_TRUE(answerWith(service, command, data));
    sf::NotificationCenter::defaultCenter().post(command);
    ASSERT_TRUE(ScreenContext::settle());
    expectUnreadableReplyAlert();
    EXPECT_TRUE(sf::AlertCenter::shared().pressButton("知道了"));
}

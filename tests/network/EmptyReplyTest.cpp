/*
 * Runs a local HTTP server that answers every POST with status 200 and an empty JSON body, and
 * checks that each of several commands sent through the network service ends in exactly one
 * failure callback, one alert and a hidden spinner. The server binds any free loopback port and
 * serves from its own thread. The fixture points the app's service address at it after the base
 * setup has run.
 */
#include <thread>

#include <httplib.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/HttpClient.h"
#include "network/NetworkService.h"
#include "support/TestEnvironment.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

// A service that accepts every command and answers 200 with nothing in the body.
class SilentService {
public:
    SilentService()
    {
        m_server.Post(R"(/.*)", [](const httplib::Request&, httplib::Response& response) {
            response.status = 200;
            response.set_content("", "application/json");
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The constructor spins until the server is running, so the first request cannot arrive
        // before it listens.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~SilentService()
    {
        // stop makes listen_after_bind return, so the join that follows does not block.
        m_server.stop();
        m_thread.join();
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
};

class EmptyReply : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Settings::current().service = service.baseUrl();
    }

    SilentService service;
};

TEST_F(EmptyReply, ShowsTheFailureAlertAndRunsTheFailureBlockThatDismissesTheSpinner)
{
    for (const char* command : { "login", "me", "index", "training", "select_student", "get_sport_item_resource" }) {
        SCOPED_TRACE(command);
        sf::AlertCenter::shared().reset();
        int successes = 0, failures = 0;
        // The failure block dismisses the spinner itself; the test then checks that nothing else
        // shows it again.
        NetworkService::postRequestWithURL(
            command, sf::Value::dictionary(), sf::Value(), [&](const sf::Value&) { ++successes; },
            [&] {
                ++failures;
                sf::ProgressHUD::dismiss();
            });
        // Waits until no request is in flight, so both callbacks have run before they are counted.
        ASSERT_TRUE(runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 15));
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(failures, 1);
        ASSERT_EQ(sf::AlertCenter::shared().alerts().size(), 1u);
        EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].title, "温馨提示");
        EXPECT_EQ(sf::AlertCenter::shared().alerts()[0].message, "请求出错，未能连接到服务器！");
        EXPECT_FALSE(sf::ProgressHUD::shared().isVisible());
    }
}

} // namespace

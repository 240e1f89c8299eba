// The child profile's student-number change, which nothing in the app reaches, against a
// local service that answers "mod_student_number" as told.
#include <mutex>
#include <thread>

#include <httplib.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/ChildViewController.h"
#include "foundation/HttpClient.h"
#include "foundation/NotificationCenter.h"
#include "ui/overlays/ProgressHUD.h"
#include "widgets/WidgetsFixture.h"

namespace widgets_test {
namespace {

// Answers every POST with one reply body and keeps the commands and bodies it received.
class CommandServer {
public:
    explicit CommandServer(std::string reply)
        : m_reply(std::move(reply))
    {
        m_server.Post(R"(/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            std::lock_guard lock(m_mutex);
            m_received.emplace_back(request.matches[1], sf::Value::parseJson(request.body));
            response.set_content(m_reply, "application/json");
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~CommandServer()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    std::vector<std::pair<std::string, sf::Value>> received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    std::string m_reply;
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::pair<std::string, sf::Value>> m_received;
};

struct MeCounter {
    int posts { 0 };
};

class StudentNumber : public WidgetsTest {
protected:
    void TearDown() override
    {
        screen.reset();
        server.reset();
        WidgetsTest::TearDown();
    }
    void openProfile(const std::string& reply)
    {
        server = std::make_unique<CommandServer>(reply);
        Settings::current().service = server->base();
        screen = std::make_shared<ChildViewController>();
        screen->childInfoDic = sf::Value::dictionary({ { "student_id", "31" }, { "student_name", "小明" }, { "student_num", "2016001" } });
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
    }

    std::unique_ptr<CommandServer> server;
    std::shared_ptr<ChildViewController> screen;
};

TEST_F(StudentNumber, TheFieldKeepsItsTextAsEditedForTheChange)
{
    openProfile("{}");
    auto field = screen->studentNumberField();
    EXPECT_EQ(field->text(), "2016001");
    EXPECT_EQ(field->textColor(), sf::UIColor::blackColor());
    EXPECT_EQ(field->delegate().get(), static_cast<sf::UITextFieldDelegate*>(screen.get()));
    EXPECT_EQ(screen->studentNum, "2016001");

    // Every change is allowed and the kept number is the text after it.
    EXPECT_TRUE(screen->shouldChangeCharactersInRange(*field, { 7, 0 }, "9"));
    EXPECT_EQ(screen->studentNum, "20160019");
    EXPECT_TRUE(screen->shouldChangeCharactersInRange(*field, { 0, 4 }, ""));
    EXPECT_EQ(screen->studentNum, "001");
}

TEST_F(StudentNumber, SendsTheChildAndNumberAndOnlyAnAcceptedChangeRefreshesMeAndCloses)
{
    struct Case {
        const char* reply;
        int mePosts;
        bool closes;
        const char* overlay;
    };
    const Case cases[] = {
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":"修改成功"}})", 1, true, "修改成功" },
        { R"({"header":{"code":200,"msg":""},"data":{"result":0,"msg":""}})", 1, true, "" },
        { R"({"header":{"code":200,"msg":""},"data":{"result":-1,"msg":"学号已存在"}})", 0, false, "学号已存在" },
        { R"({"header":{"code":500,"msg":"服务异常"},"data":{}})", 0, false, "服务异常" },
    };
    for (const auto& c : cases) {
        openProfile(c.reply);
        auto counter = std::make_shared<MeCounter>();
        sf::NotificationCenter::defaultCenter().addObserver<MeCounter>(counter, "me",
            [](MeCounter& self, const sf::Notification&) { ++self.posts; });
        auto field = screen->studentNumberField();
        screen->shouldChangeCharactersInRange(*field, { 0, 7 }, "2016099");
        sf::ProgressHUD::shared().reset();
        screen->saveSutdentNum();
        AppTest::runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        sf::RunLoop::main().runPending();

        auto received = server->received();
        ASSERT_EQ(received.size(), 1u) << c.reply;
        EXPECT_EQ(received[0].first, "mod_student_number");
        EXPECT_EQ(received[0].second["change_student_id"].string(), "31");
        EXPECT_EQ(received[0].second["student_number"].string(), "2016099");
        EXPECT_TRUE(received[0].second.contains("digest"));
        EXPECT_EQ(counter->posts, c.mePosts) << c.reply;
        EXPECT_EQ(navigation->topViewController() != screen.get(), c.closes) << c.reply;
        EXPECT_EQ(sf::ProgressHUD::shared().message(), c.overlay) << c.reply;
        if (navigation->topViewController() == screen.get())
            navigation->popViewControllerAnimated(false);
        advance(1);
    }
}

} // namespace
} // namespace widgets_test

// The child profile's student-number change, which nothing in the app reaches, against the
// stand-in service answering "mod_student_number" as told.
#include <optional>

#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/ChildViewController.h"
#include "foundation/NotificationCenter.h"
#include "support/ReplyControl.h"
#include "support/ServiceRequests.h"
#include "ui/overlays/ProgressHUD.h"
#include "widgets/WidgetsFixture.h"

namespace widgets_test {
namespace {

// Observer object for "me" posts: each post adds one to posts.
struct MeCounter {
    int posts { 0 };
};

class StudentNumber : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        // Points the app settings at the service's base URL, so the screen's request reaches the
        // recording service.
        Settings::current().service = service().baseUrl();
    }
    void TearDown() override
    {
        screen.reset();
        WidgetsTest::TearDown();
    }
    static StandinProcess& service() { return test_environment::standin(); }
    // Builds a fresh profile for student 31 with number 2016001 and pushes it without animation.
    // Layout then creates the field before a test reads it.
    void openProfile()
    {
        screen = std::make_shared<ChildViewController>();
        screen->childInfoDic = sf::Value::dictionary({ { "student_id", "31" }, { "student_name", "小明" }, { "student_num", "2016001" } });
        navigation->pushViewController(screen, false);
        window->layoutIfNeeded();
    }

    std::shared_ptr<ChildViewController> screen;
};

TEST_F(StudentNumber, TheFieldKeepsItsTextAsEditedForTheChange)
{
    openProfile();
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
        std::optional<std::string> reply; // the Result object; none: refused in the header
        int mePosts;
        bool closes;
        const char* overlay;
    };
    const Case cases[] = {
        { R"({"result":0,"msg":"修改成功"})", 1, true, "修改成功" },
        { R"({"result":0,"msg":""})", 1, true, "" },
        { R"({"result":-1,"msg":"学号已存在"})", 0, false, "学号已存在" },
        { std::nullopt, 0, false, RefusedSignature::kMessage },
    };
    // Each row opens a new profile and registers a new counter, so post counts and closing are
    // judged per row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.value_or("refused"));
        service().clearRequests();
        openProfile();
        auto counter = std::make_shared<MeCounter>();
        sf::NotificationCenter::defaultCenter().addObserver<MeCounter>(counter, "me",
            [](MeCounter& self, const sf::Notification&) { ++self.posts; });
        auto field = screen->studentNumberField();
        // Replacing all seven characters with 2016099 sets the number that must be sent.
        screen->shouldChangeCharactersInRange(*field, { 0, 7 }, "2016099");
        sf::ProgressHUD::shared().reset();
        answerAsked(service(), "mod_student_number", c.reply, [this] { screen->saveSutdentNum(); });

        auto received = service().requests();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].value("command", ""), "mod_student_number");
        const auto& params = received[0]["params"];
        EXPECT_EQ(params.value("change_student_id", ""), "31");
        EXPECT_EQ(params.value("student_number", ""), "2016099");
        // The request carries the child id, the new number and a digest key.
        EXPECT_TRUE(params.contains("digest"));
        EXPECT_EQ(counter->posts, c.mePosts);
        EXPECT_EQ(navigation->topViewController() != screen.get(), c.closes);
        EXPECT_EQ(sf::ProgressHUD::shared().message(), c.overlay);
        // A profile that stayed open is popped so the next row starts from the same stack, and the
        // clock advances a second before the next row.
        if (navigation->topViewController() == screen.get())
            navigation->popViewControllerAnimated(false);
        advance(1);
    }
}

} // namespace
} // namespace widgets_test

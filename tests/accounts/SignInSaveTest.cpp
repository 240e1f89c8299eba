// What a kill during sign-in leaves on disk: the state after any one save of the store.
#include <memory>
#include <string>
#include <vector>

#include "accounts/LogInViewController.h"
#include "foundation/DataDirectory.h"
#include "foundation/KeyedArchive.h"
#include "foundation/RunLoop.h"
#include "support/ScreenContext.h"
#include "support/ServiceTest.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"

namespace {

class Signed : public LogInViewControllerDelegate {
public:
    void loginSuccess() override { ++calls; }
    int calls { 0 };
};

class SignInSave : public ServiceTest {
protected:
    void TearDown() override
    {
        window.reset();
        ServiceTest::TearDown();
    }

    std::shared_ptr<sf::UIWindow> window;
};

TEST_F(SignInSave, AKillAfterAnySaveNeverLeavesTheParentWithoutTheirChild)
{
    auto screen = std::make_shared<LogInViewController>();
    auto delegate = std::make_shared<Signed>();
    screen->delegate = delegate;
    auto navigation = std::make_shared<sf::UINavigationController>(screen);
    navigation->setNavigationBarHidden(true);
    window = std::make_shared<sf::UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    sf::RunLoop::main().runPending();

    // A kill right after a save leaves exactly the file that save wrote.
    const std::string store = dataDir() + "/user-defaults";
    std::vector<sf::Value> afterSave;
    sf::setWriteObserver([&](const std::string& path, int error) {
        if (error == 0 && path == store)
            afterSave.push_back(sf::KeyedArchive::unarchive(sf::readWholeFile(path).value_or(""), "user-defaults"));
    });
    ScreenContext ctx(window);
    ctx.retype(screen->phoneField(), "14700002580");
    ctx.retype(screen->codeField(), "807193");
    ASSERT_TRUE(ctx.tap("登 录"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(delegate->calls, 1);

    ASSERT_FALSE(afterSave.empty());
    EXPECT_EQ(afterSave.back()["uid"].description(), "1001");
    EXPECT_EQ(afterSave.back()["student_id"].description(), "31");
    for (const auto& state : afterSave) {
        // The next start opens "添加孩子" for a stored "uid" without a "student_id".
        EXPECT_EQ(state["uid"].isNone(), state["student_id"].isNone()) << state.toJson();
    }
}

} // namespace

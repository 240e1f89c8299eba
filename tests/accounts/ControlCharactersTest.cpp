// Control characters typed or pasted into a form's one-line fields never reach the service.
#include "AccountsScreenFixture.h"

#include "ui/input/UIPasteboard.h"

namespace accounts_test {
namespace {

using ControlCharacters = AccountsScreenTest;

TEST_F(ControlCharacters, BindingSendsTheFieldsWithoutThem)
{
    auto screen = presentAddChild(true);
    // A bell and a right-to-left override typed, a line break and an isolate pasted.
    type(*screen, 0, std::string("\a") + kBindableNumber + "\xe2\x80\xae");
    auto* name = field(*screen, 1);
    ASSERT_TRUE(name);
    ctx.tap(*name);
    sf::UIPasteboard::generalPasteboard().setString(std::string("\xe2\x81\xa6") + kBindableName + "\r\n\x1b[0m");
    ctx.key(ScreenContext::Key::Paste);
    sf::UIPasteboard::generalPasteboard().setString("");
    EXPECT_EQ(name->text(), std::string(kBindableName) + "[0m");
    ctx.retype(*name, std::string(kBindableName) + "\x7f\x07");
    tapSubmit(*screen);
    ASSERT_TRUE(settle());

    auto sent = bindRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["bind_student_id"].string(), kBindableNumber);
    EXPECT_EQ(sent[0]["student_name"].string(), kBindableName);
    EXPECT_NE(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Error) << sf::ProgressHUD::shared().message();
}

} // namespace
} // namespace accounts_test

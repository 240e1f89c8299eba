/*
 * Drives the login screen through its fixture, which builds a LogInViewController inside a
 * navigation controller with a hidden bar, shows it, and then types, taps and settles through the
 * shared screen context while the service records each request. Two helpers cover the usual flows:
 * requestCode types a phone and taps the code button, and signIn types phone and code and taps the
 * sign-in label. Both settle afterwards, so replies, overlays and alerts have landed before a test
 * asserts. Table-driven tests reset the service, the stored keys, alerts and the progress overlay
 * before each row, so no row sees an earlier row's state. requestCount tallies the recorded
 * requests by their command field, which is how most tests tell what went out.
 */
#include <functional>
#include <memory>
#include <string>

#include "accounts/LogInViewController.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/ReplyControl.h"
#include "support/ScreenTest.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/input/UIPasteboard.h"
#include "ui/overlays/AlertCenter.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

// Records how many times the screen reported a successful sign-in. Tests expect 0 after any
// failure and exactly 1 after a full sign-in.
class CountingDelegate : public LogInViewControllerDelegate {
public:
    void loginSuccess() override { ++calls; }
    int calls { 0 };
};

// Counts the requests whose "command" field equals command. A request without that field reads as
// an empty string, so it only ever matches an empty command. Each comparison adds 0 or 1: for
// requests sms, login, sms the count for "sms" is 2.
int requestCount(const nlohmann::json& requests, const std::string& command)
{
    int count = 0;
    for (const auto& request : requests)
        count += request.value("command", "") == command;
    return count;
}

} // namespace

// The login screen in a shown window, on a manual clock, against the stand-in service.
class LogInScreen : public ServiceScreenTest {
protected:
    // The base setup runs first, then the screen is shown and pending run-loop work is drained, so
    // the screen is laid out before the first tap.
    void SetUp() override
    {
        ServiceScreenTest::SetUp();
        showNewScreen();
        sf::RunLoop::main().runPending();
    }
    // The screen pointer is dropped before the base tear-down, so the fixture no longer holds the
    // screen while the base class cleans up.
    void TearDown() override
    {
        screen.reset();
        ServiceScreenTest::TearDown();
    }

    // Replaces any current screen with a fresh controller wired to the same delegate object, so
    // delegate->calls keeps counting across screens within one test.
    void showNewScreen()
    {
        screen = std::make_shared<LogInViewController>();
        screen->delegate = delegate;
        auto navigation = std::make_shared<sf::UINavigationController>(screen);
        navigation->setNavigationBarHidden(true);
        show(navigation);
    }
    // Replaces the field's whole text rather than appending to it, so a second call on the same
    // field does not concatenate.
    void type(sf::UITextField& field, const std::string& text) { ctx.retype(field, text); }
    void tapCodeButton() { ctx.tap(screen->codeButton()); }
    // The steps run in order: phone, then code, then the tap. The settle afterwards lets the login
    // reply and any overlay or alert arrive before the caller checks them.
    void signIn(const std::string& phone, const std::string& code)
    {
        type(screen->phoneField(), phone);
        type(screen->codeField(), code);
        ctx.tap("登 录");
        settle();
    }
    void requestCode(const std::string& phone)
    {
        type(screen->phoneField(), phone);
        tapCodeButton();
        settle();
    }
    // Returns the shared progress overlay's text, which tests compare with the messages the screen
    // shows.
    static std::string hud() { return sf::ProgressHUD::shared().message(); }
    // A fresh screen with nothing stored, no overlay and no alert, for one case of a table.
    void startCase()
    {
        // The service state and its request log are cleared first, so request counts start at
        // zero. Both stored keys are removed because a stored parent changes what the new screen
        // opens.
        service().reset();
        service().clearRequests();
        sf::UserDefaults::standard().removeObjectForKey("uid");
        sf::UserDefaults::standard().removeObjectForKey("student_id");
        sf::AlertCenter::shared().reset();
        showNewScreen();
        // The overlay is reset after the screen is shown, so the only overlays left to check are
        // those the case itself raises.
        sf::ProgressHUD::shared().reset();
    }
    // Returns true only when all three conditions hold: the button shows its idle title, it
    // accepts touches, and the screen's timer is gone. A countdown that restored the title but
    // kept its timer fails this check.
    bool countdownIdle() const
    {
        return screen->codeButton().currentTitle() == "获取验证码" && screen->codeButton().isUserInteractionEnabled()
            && !screen->timer;
    }

    std::shared_ptr<CountingDelegate> delegate = std::make_shared<CountingDelegate>();
    std::shared_ptr<LogInViewController> screen;
};

// Requests one code, then checks two things: a tap during the countdown sends nothing, and the
// running countdown keeps the screen alive after its other owners let go.
TEST_F(LogInScreen, CountdownIgnoresTapsAndHoldsTheScreenUntilItEnds)
{
    requestCode("13700137004");
    ASSERT_EQ(screen->codeButton().currentTitle(), "59秒后重发");
    tapCodeButton();
    settle();
    EXPECT_EQ(requestCount(service().requests(), "sms"), 1) << "a tap during the countdown sends nothing";
    // Countdown still reads 59 after the extra tap and settle, so the tap neither restarted the
    // countdown nor advanced it.
    EXPECT_EQ(screen->countdown, 59);

    // The test drops each strong owner it knows of: the context's root, the window and the fixture
    // pointer. It then expects the running countdown alone to keep the screen alive.
    std::weak_ptr<LogInViewController> weak = screen;
    ctx.setRoot(nullptr);
    window.reset();
    screen.reset();
    ASSERT_FALSE(weak.expired()) << "the running countdown keeps the screen";
    // Advancing the manual clock by 59 seconds runs the remaining ticks. Once the countdown ends,
    // its hold goes and the weak pointer expires.
    sf::RunLoop::main().advance(59);
    EXPECT_TRUE(weak.expired()) << "the ended countdown lets it go";
}

// Covers the code checks made before any login request goes out. A row with a message expects that
// overlay, no login request and focus back on the code field. A row with an empty message expects
// exactly one login request.
TEST_F(LogInScreen, CodeChecksOnThePhone)
{
    struct Case {
        const char* name;
        const char* smsCode; // fixed code of the service; empty: no code requested
        const char* smsPhone; // the number the code is requested for
        const char* phone;
        const char* typed;
        const char* message; // empty: "login" is sent
    };
    // Worked rows: typing 123 against a service code of 123 is still refused, so matching alone is
    // not enough. A code requested for 13700137004 is refused for 13900139003, with its own
    // message. The number 14700002580 with 807193 is sent even though 246810 was requested for
    // another number.
    const Case cases[] = {
        { "three characters equal to the code", "123", "13700137004", "13700137004", "123", "验证码不正确" },
        { "no code requested", "", "", "13700137004", "246810", "验证码不正确" },
        { "wrong code", "246810", "13700137004", "13700137004", "246811", "验证码不正确" },
        { "number changed since", "246810", "13700137004", "13900139003", "246810", "请重新获取验证码！" },
        { "demo number replaces a requested code", "246810", "13700137004", "14700002580", "807193", "" },
        { "right code", "246810", "13700137004", "13700137004", "246810", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service().reset();
        service().clearRequests();
        // The run loop is reset as well, so a countdown left by the previous row cannot tick into
        // this one.
        sf::RunLoop::main().reset();
        // A parent stored by an earlier case would open the add-child form over the login.
        sf::UserDefaults::standard().removeObjectForKey("uid");
        showNewScreen();
        sf::ProgressHUD::shared().reset();
        // A row with an empty smsCode skips the request entirely, so the screen has no code to
        // compare against.
        if (*c.smsCode) {
            ASSERT_TRUE(service().fixSmsCode(c.smsCode));
            type(screen->phoneField(), c.smsPhone);
            tapCodeButton();
            settle();
        }
        signIn(c.phone, c.typed);
        int logins = requestCount(service().requests(), "login");
        if (*c.message) {
            EXPECT_EQ(hud(), c.message);
            EXPECT_EQ(logins, 0);
            EXPECT_TRUE(screen->codeField().isFirstResponder());
        } else {
            EXPECT_EQ(logins, 1);
        }
    }
}

// This number and code are answered with uid 1001 and student_id 31. Both keys must be stored, the
// delegate called once, and the phone field left unfocused.
TEST_F(LogInScreen, SignInWithAChildStoresBothKeysAndReportsOnce)
{
    signIn("14700002580", "807193");
    EXPECT_EQ(delegate->calls, 1);
    auto& defaults = sf::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("uid"), "1001");
    EXPECT_EQ(defaults.stringForKey("student_id"), "31");
    EXPECT_FALSE(screen->phoneField().isFirstResponder());
}

TEST_F(LogInScreen, ServiceRefusingTheCodeStoresNothing)
{
    // The phone still expects the code; the service has forgotten it.
    ASSERT_TRUE(service().fixSmsCode("246810"));
    requestCode("13700137004");
    // After the service reset, the service has dropped the code it issued while the screen still
    // expects it. The overlay reset clears the code request's own message, so the check below sees
    // only the login's result.
    service().reset();
    sf::ProgressHUD::shared().reset();
    signIn("13700137004", "246810");

    EXPECT_EQ(requestCount(service().requests(), "login"), 1);
    // An Info overlay with the refusal text, no delegate call and no stored uid together show that
    // a refused login changes nothing.
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Info);
    EXPECT_EQ(hud(), "验证码不正确");
    EXPECT_EQ(delegate->calls, 0);
    EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("uid").isNone());
}

TEST_F(LogInScreen, TransportFailureShowsTheAlertAndStoresNothing)
{
    // The login command answers with status 500. The test expects an alert, no spinner left
    // running, no delegate call and no stored uid.
    ASSERT_TRUE(service().control("login", "status500"));
    signIn("14700002580", "807193");
    EXPECT_TRUE(sf::AlertCenter::shared().hasAlert());
    EXPECT_NE(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
    EXPECT_EQ(delegate->calls, 0);
    EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("uid").isNone());
}

TEST_F(LogInScreen, KeyboardRaisesTheFormAndATapLowersIt)
{
    // Focusing the phone field raises the form. After half a second of animation, the view's
    // origin sits at -150.
    ctx.tap(screen->phoneField());
    advance(0.5);
    EXPECT_EQ(screen->view()->frame().origin.y, -150);
    // Above the form, where no control is.
    ctx.tapAt({ 187, 20 });
    // Tapping empty space ends editing, which moves the form back to 0 and takes focus off the
    // phone field.
    advance(0.5);
    EXPECT_EQ(screen->view()->frame().origin.y, 0);
    EXPECT_FALSE(screen->phoneField().isFirstResponder());
}

// Each reply is well-formed JSON but has a field of the wrong type or value, a missing result, or
// a top level that is not an object. Every one must raise the unreadable-reply alert and leave no
// spinner. It must also store neither key, present no add-child screen and not call the delegate.
TEST_F(LogInScreen, LoginRepliesOfTheWrongShapeShowTheFailureAlertAndStoreNothing)
{
    const char* const cases[] = {
        R"({"result":0,"uid":null,"student_id":null})",
        R"({"result":0,"uid":{"id":"1001"},"student_id":"31"})",
        R"({"result":0,"uid":["1001"],"student_id":"31"})",
        R"({"result":0,"uid":"u1001","student_id":"31"})",
        R"({"result":0,"uid":"1001","student_id":["31"]})",
        R"({"result":0,"uid":"1001","student_id":{"id":"31"}})",
        R"({"result":0,"uid":"1001","student_id":"3 1"})",
        R"({"result":null,"uid":"1001","student_id":"31"})",
        R"({"result":"ok","uid":"1001","student_id":"31"})",
        R"({"uid":"1001","student_id":"31"})",
        R"({"result":0,"uid":"1001","student_id":"31","msg":["x"]})",
        R"({"result":-1,"resultStr":{"text":"x"}})",
        R"([{"result":0,"uid":"1001","student_id":"31"}])",
        R"("1001")",
    };
    for (const char* data : cases) {
        SCOPED_TRACE(data);
        startCase();
        ASSERT_TRUE(answerWith(service(), "login", data));
        signIn("14700002580", "807193");
        expectUnreadableReplyAlert();
        EXPECT_NE(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
        EXPECT_EQ(delegate->calls, 0);
        EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("uid").isNone());
        EXPECT_TRUE(sf::UserDefaults::standard().objectForKey("student_id").isNone());
        EXPECT_EQ(screen->presentedViewController(), nullptr) << "no add-child screen";
        // The alert is dismissed with its button and checked gone, so the next row starts without
        // one.
        EXPECT_TRUE(sf::AlertCenter::shared().pressButton("知道了"));
        EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
    }
}

// Covers replies of the expected shape that carry a refusal or incomplete ids. A refusal shows
// resultStr when present and msg otherwise: msg m with resultStr r shows r. A numeric uid such as
// 1003, or a string result "0", still stores the uid. A null or empty student_id leads to the
// add-child screen rather than a success report.
TEST_F(LogInScreen, LoginRepliesOfTheRightShapeStillLeadOn)
{
    struct Case {
        const char* data;
        const char* overlay; // the info overlay; empty: none
        const char* storedUid; // empty: nothing stored
        bool addChild;
    };
    const Case cases[] = {
        { R"({"result":-1,"msg":"帐号已停用"})", "帐号已停用", "", false },
        { R"({"result":-1,"msg":"m","resultStr":"r"})", "r", "", false },
        { R"({"result":-1,"msg":"","resultStr":null})", "", "", false },
        { R"({"result":0,"uid":1003,"student_id":null})", "", "1003", true },
        { R"({"result":"0","uid":"1003","student_id":""})", "", "1003", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        startCase();
        ASSERT_TRUE(answerWith(service(), "login", c.data));
        signIn("14700002580", "807193");
        // Animations are finished so that a presented add-child screen is in place before
        // presentedViewController is read.
        finishAnimations();
        EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
        EXPECT_EQ(hud(), c.overlay);
        if (*c.overlay) {
            EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Info);
        }
        EXPECT_EQ(sf::UserDefaults::standard().stringForKey("uid"), c.storedUid);
        EXPECT_EQ(screen->presentedViewController() != nullptr, c.addChild);
        // The delegate is not called in any row: a refusal stops early, and a missing child leads
        // to the add-child screen instead.
        EXPECT_EQ(delegate->calls, 0);
    }
}

TEST_F(LogInScreen, PhoneFieldTakesElevenDigitsTypedOrPasted)
{
    auto& phone = screen->phoneField();
    // Retyping twelve digits keeps the first eleven. A further keystroke into the full field is
    // dropped.
    type(phone, "138001380001");
    EXPECT_EQ(phone.text(), "13800138000") << "the 12th digit is not taken";
    ctx.type("9");
    EXPECT_EQ(phone.text(), "13800138000");

    // A megabyte of digits, pasted over everything, is cut to the limit as typing is.
    std::string megabyte(1 << 20, '0');
    // Digits cycle from 1 to 9 ('1' + i % 9), so the first eleven characters read 12345678912:
    // nine digits, then 1 and 2.
    for (std::size_t i = 0; i < megabyte.size(); ++i)
        megabyte[i] = static_cast<char>('1' + i % 9);
    sf::UIPasteboard::generalPasteboard().setString(megabyte);
    // Select-all followed by paste replaces the whole text with the cut-down paste and leaves the
    // caret after the eleventh digit.
    ctx.key(ScreenContext::Key::SelectAll);
    ctx.key(ScreenContext::Key::Paste);
    EXPECT_EQ(phone.text(), "12345678912");
    EXPECT_EQ(phone.caretIndex(), 11u);
    // A paste into a full field adds nothing; one over a selection replaces it.
    ctx.key(ScreenContext::Key::Paste);
    EXPECT_EQ(phone.text(), "12345678912");
    // Two backspaces leave 123456789, which has room for two more digits. The paste fills only
    // that room, taking 1 and 2 from the start of the pasteboard.
    ctx.key(ScreenContext::Key::Backspace);
    ctx.key(ScreenContext::Key::Backspace);
    ctx.key(ScreenContext::Key::Paste);
    EXPECT_EQ(phone.text(), "123456789"
                            "12");
    ASSERT_TRUE(writeScreenshot("login_pasted_megabyte.png"));
    EXPECT_TRUE(ctx.isShown("12345678912"));
    // The pasteboard is shared, so it is emptied to keep the megabyte out of later tests.
    sf::UIPasteboard::generalPasteboard().setString("");
}

TEST_F(LogInScreen, RefusedCodeRequestShowsTheErrorAndFreesTheButton)
{
    // The service takes only numbers of the sign-in pattern; this one has 11 digits.
    type(screen->phoneField(), "23800138000");
    // The service refuses this number, so the overlay is an Error with its message, the button
    // returns to idle and countdown is 0.
    tapCodeButton();
    settle();
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Error);
    EXPECT_EQ(hud(), "手机号码不正确！");
    EXPECT_TRUE(countdownIdle());
    EXPECT_EQ(screen->countdown, 0);
    // Two more seconds on the clock must not change the title again, which shows that no timer
    // outlived the refusal.
    advance(2);
    EXPECT_EQ(screen->codeButton().currentTitle(), "获取验证码") << "no tick after the end";

    // The corrected number goes out at once and its code is the one expected.
    ASSERT_TRUE(service().fixSmsCode("246810"));
    // The corrected number sends a second sms request immediately. The Success overlay and the
    // 59-second title show that the countdown restarted.
    type(screen->phoneField(), "13700137004");
    tapCodeButton();
    settle();
    EXPECT_EQ(requestCount(service().requests(), "sms"), 2);
    EXPECT_EQ(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Success);
    EXPECT_EQ(screen->codeButton().currentTitle(), "59秒后重发");
    signIn("13700137004", "246810");
    EXPECT_EQ(requestCount(service().requests(), "login"), 1);
    // With the fixed code, sign-in sends one login, and the reply for this number stores uid 1004.
    EXPECT_EQ(sf::UserDefaults::standard().stringForKey("uid"), "1004");
}

// Two faults are tested: a status 500, and a result that is an object. Both must end in the
// unreadable-reply alert with the button freed. The alert is dismissed at the end of each row.
TEST_F(LogInScreen, CodeRequestThatFailsOrCannotBeReadEndsTheCountdown)
{
    struct Case {
        const char* name;
        std::function<bool()> fault;
    };
    const Case cases[] = {
        { "transport failure", [] { return service().control("sms", "status500"); } },
        { "reply of the wrong shape", [] { return answerWith(service(), "sms", R"({"result":{},"msg":"验证码已发送"})"); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startCase();
        ASSERT_TRUE(c.fault());
        requestCode("13700137004");
        expectUnreadableReplyAlert();
        EXPECT_NE(sf::ProgressHUD::shared().kind(), sf::ProgressHUD::Kind::Spinner);
        EXPECT_TRUE(countdownIdle());
        EXPECT_TRUE(sf::AlertCenter::shared().pressButton("知道了"));
    }
}

// What stands in front of the screens (an alert, a sheet, the spinner) owns the input while it is up.
#include "InputFixture.h"
#include "support/ScreenHosting.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/input/UITextField.h"
#include "ui/overlays/UIActionSheet.h"
#include "ui/overlays/UIAlertView.h"

namespace sf::test {
namespace {

// Keeps only button indices, one per press, from either an alert or a sheet.
struct Clicks : UIAlertViewDelegate, UIActionSheetDelegate {
    std::vector<int> pressed;
    void clickedButtonAtIndex(UIAlertView&, int index) override { pressed.push_back(index); }
    void clickedButtonAtIndex(UIActionSheet&, int index) override { pressed.push_back(index); }
};

// A shown window with the overlay, a field and a button that counts presses.
class FrontHold : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        window = screen_hosting::makeAppWindow();
        screen = std::make_shared<UIViewController>();
        field = std::make_shared<UITextField>(CGRect { 20, 100, 300, 36 });
        screen->view()->addSubview(field);
        button = std::make_shared<UIButton>(CGRect { 20, 200, 120, 44 });
        button->setTitle("提  交", UIControlStateNormal);
        button->addAction([this](UIControl&) { ++presses; }, UIControlEventTouchUpInside);
        screen->view()->addSubview(button);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        // Pending run-loop work queued by showing the window is run before any tap.
        RunLoop::main().runPending();
        // Replaces the root set by InputFixture, so taps use window coordinates and meet any
        // overlay above the screen.
        ctx.setRoot(window);
        clicks = std::make_shared<Clicks>();
    }
    void TearDown() override
    {
        window.reset();
        InputFixture::TearDown();
    }
    // A finger at the middle of the view, whatever covers it.
    void tapAt(const UIView& view) { ctx.tapAt(view.convertPointToView(view.bounds().center(), window.get())); }
    // Returns what ctx reports. The tests expect true even when a front overlay swallows the key.
    bool press(KeyboardRouter::Key key) { return ctx.key(key); }
    bool type(const std::string& text) { return ctx.type(text); }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIViewController> screen;
    std::shared_ptr<UITextField> field;
    std::shared_ptr<UIButton> button;
    std::shared_ptr<Clicks> clicks;
    int presses { 0 };
};

TEST_F(FrontHold, AnAlertOrSheetTakesTheKeysAndNothingReachesTheScreenBehind)
{
    using Key = KeyboardRouter::Key;
    struct Case {
        const char* name;
        bool sheet;
        Key key;
        int pressed; // -1: the key closes nothing
    };
    // The alert's cancel is index 0 and "确定" is index 1, its last button. The sheet lists
    // destructive 0, "拍照" 1 and cancel 2, so for the sheet both Return and Escape give 2.
    const Case cases[] = {
        { "Return presses the alert's last button", false, Key::Return, 1 },
        { "Escape presses the alert's cancel button", false, Key::Escape, 0 },
        { "Return presses the sheet's last button, its cancel", true, Key::Return, 2 },
        { "Escape presses the sheet's cancel button", true, Key::Escape, 2 },
        { "Tab stays with the alert", false, Key::Tab, -1 },
        { "BackSpace stays with the sheet", true, Key::Backspace, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that end on a key that closes nothing leave their alert up, so every case starts
        // by clearing AlertCenter.
        AlertCenter::shared().reset();
        clicks->pressed.clear();
        tapAt(*field);
        ASSERT_TRUE(field->isFirstResponder());
        // "12" is the baseline that every blocked key and tap must leave untouched.
        field->setText("12");
        if (c.sheet)
            std::make_shared<UIActionSheet>("", clicks, "取消", "删除", std::vector<std::string> { "拍照" })->showInView(*screen->view());
        else
            std::make_shared<UIAlertView>("温馨提示", "请先选择", clicks, "取消", std::vector<std::string> { "确定" })->show();

        // Typing, editing keys and taps behind it go nowhere.
        EXPECT_TRUE(type("34"));
        // Each key is reported as handled, yet none may reach the field.
        for (Key key : { Key::Backspace, Key::Left, Key::Delete, Key::Paste, Key::Tab })
            EXPECT_TRUE(press(key));
        // The tap falls on the overlay, so presses stays 0.
        tapAt(*button);
        EXPECT_EQ(field->text(), "12");
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_EQ(presses, 0);
        EXPECT_TRUE(AlertCenter::shared().hasAlert());
        EXPECT_TRUE(clicks->pressed.empty());

        press(c.key);
        if (c.pressed < 0) {
            EXPECT_TRUE(AlertCenter::shared().hasAlert());
            EXPECT_TRUE(clicks->pressed.empty());
            continue;
        }
        EXPECT_FALSE(AlertCenter::shared().hasAlert());
        EXPECT_EQ(clicks->pressed, std::vector<int> { c.pressed });
        // Closed, the keys reach the field again.
        type("5");
        // The field kept first responder and its caret at the end, so the "5" is appended.
        EXPECT_EQ(field->text(), "125");
    }
}

TEST_F(FrontHold, TheSpinnerHoldsBackTouchesAndKeysButMessagesDoNot)
{
    tapAt(*field);
    // While the spinner is up, taps on the button and typing into the field must change nothing.
    ProgressHUD::show();
    tapAt(*button);
    tapAt(*button);
    EXPECT_TRUE(type("7"));
    EXPECT_TRUE(press(KeyboardRouter::Key::Backspace));
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(field->text(), "");

    // After dismiss, the next tap counts as the first press.
    ProgressHUD::dismiss();
    tapAt(*button);
    EXPECT_EQ(presses, 1);

    // Info, success and error messages let touches and keys through. Each round adds one press and
    // one "8", giving 4 presses in all and "888".
    for (auto show : { &ProgressHUD::showInfoWithStatus, &ProgressHUD::showSuccessWithStatus, &ProgressHUD::showErrorWithStatus }) {
        show("记录成功");
        tapAt(*button);
        tapAt(*field);
        type("8");
    }
    EXPECT_EQ(presses, 4);
    EXPECT_EQ(field->text(), "888");
}

TEST_F(FrontHold, DismissTakesOnlyTheSpinnerSoAMessageStaysItsFullTime)
{
    ProgressHUD::showInfoWithStatus("记录成功");
    // The reply handlers that follow dismiss "the spinner".
    ProgressHUD::dismiss();
    ProgressHUD::dismiss();
    // Two dismiss calls leave the info message in place, because dismiss only removes a spinner.
    EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Info);
    // Just before its display duration the message is still shown, and 0.1 past it, it is gone.
    advance(ProgressHUD::displayDuration("记录成功") - 0.1);
    EXPECT_EQ(ProgressHUD::shared().message(), "记录成功");
    advance(0.2);
    EXPECT_FALSE(ProgressHUD::shared().isVisible());

    // A new message still replaces the one shown, and a spinner still goes away.
    ProgressHUD::showInfoWithStatus("第一条");
    // A newer message replaces the shown one at once.
    ProgressHUD::showErrorWithStatus("第二条");
    EXPECT_EQ(ProgressHUD::shared().message(), "第二条");
    advance(5);
    ProgressHUD::show();
    ProgressHUD::dismiss();
    EXPECT_FALSE(ProgressHUD::shared().isVisible());

    // A spinner asked for meanwhile (a screen's next load) waits until the message has been read.
    struct Case {
        bool dismissedEarly;
        ProgressHUD::Kind after;
    };
    // A spinner asked for during a success message waits and appears once the message expires. A
    // dismiss in between cancels it, leaving nothing shown.
    for (const Case& c : { Case { false, ProgressHUD::Kind::Spinner }, Case { true, ProgressHUD::Kind::None } }) {
        ProgressHUD::showSuccessWithStatus("提交成功");
        ProgressHUD::show();
        EXPECT_EQ(ProgressHUD::shared().kind(), ProgressHUD::Kind::Success);
        if (c.dismissedEarly)
            ProgressHUD::dismiss();
        advance(ProgressHUD::displayDuration("提交成功") + 0.1);
        EXPECT_EQ(ProgressHUD::shared().kind(), c.after);
        // Clears any spinner, so the next round starts with nothing shown.
        ProgressHUD::dismiss();
    }
}

} // namespace
} // namespace sf::test

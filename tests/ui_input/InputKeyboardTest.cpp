/*
 * Tests the shared on-screen keyboard with two text fields in the fixture root. A field taking
 * focus brings the keyboard up and ending editing takes it away, with will/did show and hide
 * notifications whose user info carries the begin and end frames and a 0.25 s duration. The
 * keyboard is added to the root as the animation starts and is removed only after the hide ends,
 * so the tests advance the clock by 0.25 between steps. Other tests type through the number pad
 * and the letter layout, check the keyboard's place under an overlay and follow a focused field
 * that is released.
 */
#include <algorithm>

#include "InputFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/input/UITextField.h"
#include "ui/overlays/OverlayHost.h"

namespace sf::test {
namespace {

class InputKeyboardTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        first = std::make_shared<UITextField>(CGRect { 20, 100, 200, 30 });
        second = std::make_shared<UITextField>(CGRect { 20, 150, 200, 30 });
        root->addSubview(first);
        root->addSubview(second);
        // Records only the four keyboard notifications, in the order they are posted.
        log = NotificationLog::observe({ UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
            UIKeyboardWillHideNotification, UIKeyboardDidHideNotification });
    }
    UIKeyboard& keyboard() { return *UIKeyboard::shared(); }
    // Searches for a button by title inside the keyboard only, and gives null when the current
    // layout has no such key.
    UIButton* key(const std::string& title) const { return ctx.within(*UIKeyboard::shared()).findAs<UIButton>(title); }

    std::shared_ptr<UITextField> first;
    std::shared_ptr<UITextField> second;
    std::shared_ptr<NotificationLog> log;
};

TEST_F(InputKeyboardTest, NotificationsCarryFramesAsFocusMovesInAndOut)
{
    // 451 + 216 = 667, so the shown frame ends exactly where the hidden frame, just below it,
    // begins.
    const CGRect shown { 0, 451, 375, 216 };
    const CGRect hidden { 0, 667, 375, 216 };

    ctx.tap(*first);
    EXPECT_EQ(keyboard().superview(), root.get());
    ASSERT_EQ(log->names(), (std::vector<std::string> { UIKeyboardWillShowNotification }));
    EXPECT_EQ(UIKeyboard::frameFromUserInfo(log->entries[0].userInfo), shown);
    // Without a key the end frame is read; the begin key gives the hidden frame that the keyboard
    // slides up from.
    EXPECT_EQ(UIKeyboard::frameFromUserInfo(log->entries[0].userInfo, UIKeyboardFrameBeginUserInfoKey), hidden);
    EXPECT_DOUBLE_EQ(log->entries[0].userInfo[UIKeyboardAnimationDurationUserInfoKey].doubleValue(), 0.25);
    advance(0.25);
    EXPECT_EQ(log->names().back(), UIKeyboardDidShowNotification);
    EXPECT_EQ(keyboard().frame(), shown);

    // Moving to another field keeps the keyboard up: no hide in between.
    log->entries.clear();
    ctx.tap(*second);
    advance(0.25);
    EXPECT_EQ(log->names(), (std::vector<std::string> { UIKeyboardWillShowNotification, UIKeyboardDidShowNotification }));
    EXPECT_EQ(UIKeyboard::frameFromUserInfo(log->entries[0].userInfo), shown);

    log->entries.clear();
    root->endEditing(true);
    ASSERT_EQ(log->names(), (std::vector<std::string> { UIKeyboardWillHideNotification }));
    EXPECT_EQ(UIKeyboard::frameFromUserInfo(log->entries[0].userInfo), hidden);
    // The keyboard stays attached to the root until the hide animation has run.
    EXPECT_TRUE(keyboard().superview() == root.get());
    advance(0.25);
    EXPECT_EQ(log->names().back(), UIKeyboardDidHideNotification);
    EXPECT_EQ(keyboard().superview(), nullptr);
}

TEST_F(InputKeyboardTest, NumberPadTypesDigitsIntoTheFirstResponder)
{
    first->setKeyboardType(UIKeyboardType::NumberPad);
    first->setReturnKeyType(UIReturnKeyType::Done);
    int returns = 0;
    first->addAction([&](UIControl&) { ++returns; }, UIControlEventEditingDidEndOnExit);
    first->becomeFirstResponder();
    advance(0.25);

    auto titles = keyboard().keyTitles();
    for (const char* digit : { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "完成", "⌫" })
        EXPECT_NE(std::find(titles.begin(), titles.end(), digit), titles.end()) << digit;
    EXPECT_EQ(std::find(titles.begin(), titles.end(), "q"), titles.end());

    // After 1, 3 and 8, backspace removes the 8 and 9 follows, which leaves 139.
    for (const char* digit : { "1", "3", "8", "⌫", "9" }) {
        UIButton* button = key(digit);
        ASSERT_NE(button, nullptr) << digit;
        // Each key must lie inside the keyboard frame in root coordinates, so a tap at its centre
        // reaches that key.
        EXPECT_TRUE(keyboard().frame().contains(button->convertRectToView(button->bounds(), root.get())));
        ctx.tap(*button);
    }
    EXPECT_EQ(first->text(), "139");
    ctx.tap(*key("完成"));
    EXPECT_EQ(returns, 1);
}

TEST_F(InputKeyboardTest, DefaultLayoutTypesLettersWithOneShotShift)
{
    first->becomeFirstResponder();
    advance(0.25);
    EXPECT_NE(key("换行"), nullptr);
    // Shift holds for one key only: after the capital H, the i key is lowercase again.
    ASSERT_TRUE(keyboard().pressKey("⇧"));
    ASSERT_NE(key("H"), nullptr);
    ctx.tap(*key("H"));
    ctx.tap(*key("i"));
    ctx.tap(*key("空格"));
    // Switches to the digit layer, where the 7 key is found.
    ctx.tap(*key("123"));
    ctx.tap(*key("7"));
    EXPECT_EQ(first->text(), "Hi 7");
}

TEST_F(InputKeyboardTest, KeyboardStaysBelowTheOverlay)
{
    auto overlay = OverlayHost::makeOverlayView(root->bounds());
    root->addSubview(overlay);
    first->becomeFirstResponder();
    const auto& children = root->subviews();
    // Earlier in subviews means drawn further back, so the keyboard must come before the overlay.
    auto keyboardAt = std::find(children.begin(), children.end(), UIKeyboard::shared());
    auto overlayAt = std::find(children.begin(), children.end(), overlay);
    ASSERT_NE(keyboardAt, children.end());
    EXPECT_LT(keyboardAt, overlayAt);
}

TEST_F(InputKeyboardTest, ReleasedFieldTakesItsKeyboardAway)
{
    first->becomeFirstResponder();
    advance(0.25);
    first->removeFromSuperview();
    first.reset();
    // Releasing the focused field starts the hide without any endEditing call.
    EXPECT_EQ(log->names().back(), UIKeyboardWillHideNotification);
    // pressKey still reports the key as found, though no responder is left to receive the text.
    EXPECT_TRUE(keyboard().pressKey("q")); // nothing to type into: the key does nothing
    advance(0.25);
    EXPECT_EQ(keyboard().superview(), nullptr);
}

} // namespace
} // namespace sf::test

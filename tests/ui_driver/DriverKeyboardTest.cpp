/*
 * Exercises keyboard input in the driver's window. KeyboardRouter types text and presses keys into
 * whichever field is first responder, and the shared UIKeyboard follows that focus. The script
 * driver's "type" command must keep the same characters as the router. SetUp adds five fields
 * beside DriverTest's Name field and runs pending main-loop work, so each test starts with the
 * window built and nothing focused.
 */
#include "foundation/RunLoop.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/input/UIKeyboard.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;

namespace {

// The driver's window plus fields for the desktop keyboard: two on one row above the "Name"
// field, and three that a person cannot reach (hidden, disabled, taking no touches).
class DriverKeyboardTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        left = addField("Left", { 20, 30, 150, 36 });
        right = addField("Right", { 200, 30, 150, 36 });
        addField("Hidden", { 20, 370, 150, 36 })->setHidden(true);
        addField("Disabled", { 200, 370, 150, 36 })->setEnabled(false);
        addField("Untouchable", { 20, 80, 150, 36 })->setUserInteractionEnabled(false);
        // Finishes work queued while the fields were being added, before any test body runs.
        RunLoop::main().runPending();
    }

    std::shared_ptr<UITextField> addField(const std::string& placeholder, const CGRect& frame)
    {
        auto made = std::make_shared<UITextField>(frame);
        made->setPlaceholder(placeholder);
        screen->view()->addSubview(made);
        return made;
    }

    // Builds a new router over the window on every call, so no router object carries state from
    // one press to the next.
    KeyboardRouter router() const { return KeyboardRouter(window); }
    bool focused(const std::shared_ptr<UITextField>& which) const { return which->isFirstResponder(); }

    std::shared_ptr<UITextField> left;
    std::shared_ptr<UITextField> right;
};

} // namespace

TEST_F(DriverKeyboardTest, TypedTextKeepsToWhatTheFieldsKeyboardOffers)
{
    struct Case {
        UIKeyboardType type;
        const char* typed;
        const char* kept;
    };
    // Only ASCII digits survive the number and phone pads: the fullwidth five, "+", "*", "#" and
    // spaces are dropped, so "+86 138*#" keeps "86138". The default keyboard keeps every
    // character, accented and Chinese included.
    const Case cases[] = {
        { UIKeyboardType::NumberPad, "a1b2-3.4 ５", "1234" },
        { UIKeyboardType::NumberPad, "abc", "" },
        { UIKeyboardType::PhonePad, "+86 138*#", "86138" },
        { UIKeyboardType::Default, "Zoë 1-2 张", "Zoë 1-2 张" },
    };
    for (const auto& c : cases) {
        // Each case clears and refocuses the field, so one case's text cannot carry into the next.
        field->setText("");
        field->setKeyboardType(c.type);
        ASSERT_TRUE(field->becomeFirstResponder());
        EXPECT_TRUE(router().typeText(c.typed));
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        // The driver types as the desktop keyboard does.
        field->setText("");
        ASSERT_TRUE(run(std::string("type ") + c.typed).ok);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
        field->resignFirstResponder();
    }
    // The loop left the field resigned, so with nothing focused the router refuses to type.
    EXPECT_FALSE(router().typeText("1"));
}

TEST_F(DriverKeyboardTest, TabMovesThroughReachableFieldsInReadingOrder)
{
    // Gives the first stop a non-default keyboard type, so the test can see the keyboard's layout
    // follow the focus.
    left->setKeyboardType(UIKeyboardType::NumberPad);
    // Nothing focused: Tab starts at the top left.
    ASSERT_TRUE(router().press(KeyboardRouter::Key::Tab));
    EXPECT_TRUE(focused(left));
    EXPECT_EQ(UIKeyboard::shared()->layoutType(), UIKeyboardType::NumberPad);
    // Left and Right share the row at y 30, so x decides: 20 comes before 200. The Name field,
    // lower down, comes next.
    ASSERT_TRUE(router().press(KeyboardRouter::Key::Tab));
    EXPECT_TRUE(focused(right));
    EXPECT_EQ(UIKeyboard::shared()->layoutType(), UIKeyboardType::Default);
    ASSERT_TRUE(router().press(KeyboardRouter::Key::Tab));
    EXPECT_TRUE(focused(field));
    // Hidden, disabled and untouchable fields are passed over; the last field wraps around.
    ASSERT_TRUE(router().press(KeyboardRouter::Key::Tab));
    EXPECT_TRUE(focused(left));
    // The keyboard stayed up through every move.
    EXPECT_TRUE(UIKeyboard::shared()->isShown());
}

TEST_F(DriverKeyboardTest, EscapeClosesTheKeyboardAndEditingKeysReachTheField)
{
    // Counts the end-on-exit events that the Return key sends.
    int returns = 0;
    field->addAction([&](UIControl&) { ++returns; }, UIControlEventEditingDidEndOnExit);
    ASSERT_TRUE(field->becomeFirstResponder());
    router().typeText("abc");
    // Backspace removes the last character, so "abc" becomes "ab".
    EXPECT_TRUE(router().press(KeyboardRouter::Key::Backspace));
    EXPECT_EQ(field->text(), "ab");
    EXPECT_TRUE(router().press(KeyboardRouter::Key::Return));
    EXPECT_EQ(returns, 1);

    EXPECT_TRUE(router().press(KeyboardRouter::Key::Escape));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIKeyboard::shared()->isShown());
    // Hiding happens at once, but the keyboard leaves the view tree only after the clock moves;
    // 0.3 s of virtual time is enough here.
    RunLoop::main().advance(0.3);
    EXPECT_EQ(UIKeyboard::shared()->superview(), nullptr);
    // With nothing focused the keys do nothing.
    EXPECT_FALSE(router().press(KeyboardRouter::Key::Escape));
    EXPECT_FALSE(router().press(KeyboardRouter::Key::Backspace));
    // The refused Backspace left the text untouched.
    EXPECT_EQ(field->text(), "ab");
}

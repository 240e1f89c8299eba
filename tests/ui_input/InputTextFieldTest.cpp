/*
 * Tests a single-line text field and its delegate. The fixture adds one field with a
 * LoggingDelegate and counts its EditingChanged actions. Typing, deleting and pasting each ask
 * shouldChangeCharactersInRange with a range in characters before the text changes, and a refusal
 * leaves both the text and the counter untouched. Other tests cover focus, the return key, the
 * clear button, side views, secure entry and a released delegate. InputCaretTest then drives the
 * focused field through KeyboardRouter to test the caret, selection and the clipboard.
 */
#include <functional>
#include <optional>

#include "InputFixture.h"
#include "ui/driver/KeyboardRouter.h"
#include "ui/input/UIPasteboard.h"
#include "ui/input/UITextField.h"

namespace sf::test {
namespace {

// A delegate that logs every call and answers as configured.
class LoggingDelegate : public UITextFieldDelegate {
public:
    // Names of the begin, end and return calls, in the order they came.
    std::vector<std::string> calls;
    // Every change the field asked about, as range and replacement; an empty replacement is a
    // deletion.
    std::vector<std::pair<NSRange, std::string>> changes;
    std::function<bool(const UITextField&, const std::string&)> allowChange;
    bool allowBegin { true };
    bool allowReturn { true };
    bool resignOnReturn { false };

    bool textFieldShouldBeginEditing(UITextField&) override
    {
        calls.push_back("shouldBegin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(UITextField&) override { calls.push_back("didBegin"); }
    void textFieldDidEndEditing(UITextField&) override { calls.push_back("didEnd"); }
    bool shouldChangeCharactersInRange(UITextField& field, NSRange range, const std::string& replacement) override
    {
        changes.push_back({ range, replacement });
        // With no allowChange set, every change is accepted.
        return !allowChange || allowChange(field, replacement);
    }
    bool textFieldShouldReturn(UITextField& field) override
    {
        calls.push_back("shouldReturn");
        // Resigning inside this callback is how a delegate ends editing on return.
        if (resignOnReturn)
            field.resignFirstResponder();
        return allowReturn;
    }
};

class InputTextFieldTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        field = std::make_shared<UITextField>(CGRect { 20, 100, 200, 30 });
        delegate = std::make_shared<LoggingDelegate>();
        field->setDelegate(delegate);
        // Counts only changes that went in; setText fires no such action, as the single count in
        // the clear-button test shows.
        field->addAction([this](UIControl&) { ++editingChanged; }, UIControlEventEditingChanged);
        root->addSubview(field);
    }

    std::shared_ptr<UITextField> field;
    std::shared_ptr<LoggingDelegate> delegate;
    int editingChanged { 0 };
};

TEST_F(InputTextFieldTest, TypingAsksDelegateForEveryCharacterWhichMayRefuse)
{
    struct Case {
        const char* name;
        std::function<bool(const UITextField&, const std::string&)> allow;
        std::string typed;
        std::string expected;
    };
    // Each case is asked once per typed character. "1a2b3" is asked five times and keeps 1, 2 and
    // 3. "at most four" counts the text before each insertion, so the fifth and sixth characters
    // of "123456" are refused. The four Chinese characters take four questions though each is
    // several bytes.
    const std::vector<Case> cases {
        { "accept all", nullptr, "ab1c", "ab1c" },
        { "digits only", [](const UITextField&, const std::string& s) { return s.empty() || isdigit(static_cast<unsigned char>(s[0])); }, "1a2b3", "123" },
        { "at most four", [](const UITextField& f, const std::string& s) { return s.empty() || UIKeyInput::characterCount(f.text()) < 4; }, "123456", "1234" },
        { "chinese characters", nullptr, "温馨提示", "温馨提示" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so counts and the rule of the previous case do not carry over.
        field->setText("");
        delegate->changes.clear();
        delegate->allowChange = c.allow;
        editingChanged = 0;
        field->insertText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(delegate->changes.size(), UIKeyInput::characterCount(c.typed));
        // One EditingChanged per accepted character, so refused characters fire nothing.
        EXPECT_EQ(editingChanged, static_cast<int>(UIKeyInput::characterCount(c.expected)));
    }
}

TEST_F(InputTextFieldTest, RangesCountCharactersNotBytes)
{
    field->insertText("温a");
    ASSERT_EQ(delegate->changes.size(), 2u);
    // The a goes at location 1, after one character, not after the bytes of the first one.
    EXPECT_EQ(delegate->changes[1].first, NSMakeRange(1, 0));
    EXPECT_EQ(delegate->changes[1].second, "a");

    delegate->changes.clear();
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
    ASSERT_EQ(delegate->changes.size(), 2u);
    // Each backspace asks for the last character: (1,1) for the a, then (0,1) for the first one.
    EXPECT_EQ(delegate->changes[0].first, NSMakeRange(1, 1));
    EXPECT_EQ(delegate->changes[1].first, NSMakeRange(0, 1));
    EXPECT_EQ(delegate->changes[1].second, "");

    // Nothing left to delete: the delegate is not asked.
    field->deleteBackward();
    EXPECT_EQ(delegate->changes.size(), 2u);
}

TEST_F(InputTextFieldTest, RefusedDeletionKeepsTheText)
{
    field->setText("12");
    // Accepts insertions but refuses every deletion, whose replacement is always empty.
    delegate->allowChange = [](const UITextField&, const std::string& s) { return !s.empty(); };
    field->deleteBackward();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(editingChanged, 0);
}

TEST_F(InputTextFieldTest, MalformedUtf8NeverCrashes)
{
    // Five bytes that are not valid UTF-8; ten deletions are twice the byte count, so the text
    // must end empty without a crash.
    field->insertText(std::string("a\xff\x80\xe6\xb8", 5));
    for (int i = 0; i < 10; ++i)
        field->deleteBackward();
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputTextFieldTest, TapBeginsEditingAndDelegateMayRefuse)
{
    ctx.tap(*field);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "shouldBegin", "didBegin" }));

    auto other = std::make_shared<UITextField>(CGRect { 20, 200, 200, 30 });
    auto refusing = std::make_shared<LoggingDelegate>();
    refusing->allowBegin = false;
    other->setDelegate(refusing);
    root->addSubview(other);
    // The refusing delegate answers shouldBegin with false, so focus stays on the first field.
    ctx.tap(*other);
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());

    // Disabled and without a delegate, the field must still refuse focus.
    other->setEnabled(false);
    other->setDelegate(nullptr);
    EXPECT_FALSE(other->becomeFirstResponder());
}

TEST_F(InputTextFieldTest, ReturnKeyAsksDelegateWhichMayEndEditing)
{
    int endOnExit = 0;
    field->addAction([&](UIControl&) { ++endOnExit; }, UIControlEventEditingDidEndOnExit);
    ASSERT_TRUE(field->becomeFirstResponder());

    // A false answer blocks EditingDidEndOnExit and keeps the field focused.
    delegate->allowReturn = false;
    field->pressReturn();
    EXPECT_EQ(endOnExit, 0);
    EXPECT_TRUE(field->isFirstResponder());

    delegate->allowReturn = true;
    delegate->resignOnReturn = true;
    field->pressReturn();
    EXPECT_EQ(endOnExit, 1);
    EXPECT_FALSE(field->isFirstResponder());
    // didEnd follows the second shouldReturn because the delegate resigned from inside that call.
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "shouldBegin", "didBegin", "shouldReturn", "shouldReturn", "didEnd" }));
}

TEST_F(InputTextFieldTest, ClearButtonFollowsItsModeAndEmptiesTheField)
{
    field->setText("138");
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    // In WhileEditing mode the button stays hidden before focus, even with text present.
    EXPECT_FALSE(field->isClearButtonVisible());
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isClearButtonVisible());
    EXPECT_LT(field->textRectForBounds(field->bounds()).maxX(), field->clearButtonRectForBounds(field->bounds()).minX());

    CGRect clear = field->clearButtonRectForBounds(field->bounds());
    // The clear rect is in field coordinates, so it is converted to root coordinates for the tap.
    ctx.tapAt(field->convertPointToView(clear.center(), root.get()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(editingChanged, 1);
    // The field is still editing, so the button hides only because the text is now empty.
    EXPECT_FALSE(field->isClearButtonVisible());
}

TEST_F(InputTextFieldTest, SideViewsAreLaidOutBesideTheText)
{
    auto left = std::make_shared<UIView>(CGRect { 0, 0, 55, 30 });
    field->setLeftView(left);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    field->layoutIfNeeded();
    // The left view keeps its own size at the field's left edge, and the text rect starts at or
    // after its right edge at 55.
    EXPECT_EQ(left->frame(), CGRect(0, 0, 55, 30));
    EXPECT_FALSE(left->isHidden());
    EXPECT_GE(field->textRectForBounds(field->bounds()).minX(), 55);

    // The field is not editing, so WhileEditing hides the left view.
    field->setLeftViewMode(UITextFieldViewMode::WhileEditing);
    field->layoutIfNeeded();
    EXPECT_TRUE(left->isHidden());
}

TEST_F(InputTextFieldTest, SecureEntryShowsBulletsButKeepsTheText)
{
    field->setSecureTextEntry(true);
    field->insertText("密码1");
    EXPECT_EQ(field->text(), "密码1");
    // One bullet per character, three in all, not one per byte.
    EXPECT_EQ(field->contentDescription(), "•••");
}

TEST_F(InputTextFieldTest, ReleasedDelegateIsNotCalled)
{
    // Drops the test's pointer; the field must then act as if no delegate were set.
    delegate.reset();
    field->insertText("ok");
    EXPECT_EQ(field->text(), "ok");
    EXPECT_TRUE(field->becomeFirstResponder());
}

// Keys pressed as the window's keyboard sends them.
class InputCaretTest : public InputTextFieldTest {
protected:
    // Empties the clipboard so no test sees another test's copy, and taps the field so the router
    // has a focused responder.
    void SetUp() override
    {
        InputTextFieldTest::SetUp();
        UIPasteboard::generalPasteboard().setString("");
        ctx.tap(*field);
        ASSERT_TRUE(field->isFirstResponder());
    }
    // Expects every key to be handled; the steps table calls the router directly where a key has
    // nothing to act on.
    void press(std::initializer_list<KeyboardRouter::Key> keys)
    {
        for (auto key : keys)
            EXPECT_TRUE(KeyboardRouter(root).press(key));
    }
    void type(const std::string& text) { EXPECT_TRUE(KeyboardRouter(root).typeText(text)); }
    using Key = KeyboardRouter::Key;
};

TEST_F(InputCaretTest, KeysEditAtTheCaretAndTheDelegateSeesTheRealRange)
{
    type("abcd");
    struct Step {
        std::vector<Key> keys;
        std::string typed;
        std::string text;
        std::size_t caret;
        std::optional<std::pair<NSRange, std::string>> asked;
    };
    // From "abcd" with the caret at 4: two lefts and X give abXcd with the caret at 3; backspace
    // removes X; delete removes the c after the caret; home and delete remove a. At the start or
    // the end the keys change nothing and the delegate is not asked. Then 温 goes in at (1,0), and
    // the last step deletes the d at index 2.
    const Step steps[] = {
        { { Key::Left, Key::Left }, "X", "abXcd", 3, std::pair { NSMakeRange(2, 0), std::string("X") } },
        { { Key::Backspace }, "", "abcd", 2, std::pair { NSMakeRange(2, 1), std::string() } },
        { { Key::Delete }, "", "abd", 2, std::pair { NSMakeRange(2, 1), std::string() } },
        { { Key::Home, Key::Delete }, "", "bd", 0, std::pair { NSMakeRange(0, 1), std::string() } },
        { { Key::Home, Key::Left, Key::Backspace }, "", "bd", 0, std::nullopt }, // nothing before the start
        { { Key::End, Key::Right, Key::Delete }, "", "bd", 2, std::nullopt }, // nothing after the end
        { { Key::Left }, "温", "b温d", 2, std::pair { NSMakeRange(1, 0), std::string("温") } },
        { { Key::Right, Key::Backspace }, "", "b温", 2, std::pair { NSMakeRange(2, 1), std::string() } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        delegate->changes.clear();
        for (Key key : step.keys)
            KeyboardRouter(root).press(key);
        if (!step.typed.empty())
            type(step.typed);
        EXPECT_EQ(field->text(), step.text);
        EXPECT_EQ(field->caretIndex(), step.caret);
        if (step.asked) {
            ASSERT_EQ(delegate->changes.size(), 1u);
            EXPECT_EQ(delegate->changes[0], *step.asked);
        } else {
            EXPECT_TRUE(delegate->changes.empty());
        }
    }
}

TEST_F(InputCaretTest, AClickWhileEditingPlacesTheCaret)
{
    type("abcdef");
    // The field is a direct child of the root, so its frame gives the tap coordinates.
    CGRect frame = field->frame();
    // One point inside the left edge is nearest to boundary 0.
    ctx.tapAt({ frame.minX() + 1, frame.midY() });
    EXPECT_EQ(field->caretIndex(), 0u);
    type("Z");
    EXPECT_EQ(field->text(), "Zabcdef");
    // Between "Zab" and "cdef": the boundary nearest the click.
    CGFloat x = frame.minX() + field->font().sizeOfText("Zab").width + 1;
    ctx.tapAt({ x, frame.midY() });
    EXPECT_EQ(field->caretIndex(), 3u);
    // Near the right edge, the caret goes after all seven characters.
    ctx.tapAt({ frame.maxX() - 2, frame.midY() });
    EXPECT_EQ(field->caretIndex(), 7u);
}

TEST_F(InputCaretTest, CopyCutAndPasteGoThroughTheClipboardAsOneEdit)
{
    type("hello");
    press({ Key::SelectAll, Key::Copy });
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "hello");
    EXPECT_EQ(field->selectedRange(), NSMakeRange(0, 5));

    // Pasting over the selection replaces it: one question with the whole range and text.
    UIPasteboard::generalPasteboard().setString("bye ");
    delegate->changes.clear();
    press({ Key::Paste });
    EXPECT_EQ(field->text(), "bye ");
    ASSERT_EQ(delegate->changes.size(), 1u);
    EXPECT_EQ(delegate->changes[0], (std::pair { NSMakeRange(0, 5), std::string("bye ") }));

    // With nothing selected the paste goes in at the caret, which ends after the four pasted
    // characters.
    press({ Key::Home, Key::Paste });
    EXPECT_EQ(field->text(), "bye bye ");
    EXPECT_EQ(field->caretIndex(), 4u);

    // A refused paste changes nothing.
    delegate->allowChange = [](const UITextField&, const std::string& s) { return s.size() < 3; };
    press({ Key::Paste });
    EXPECT_EQ(field->text(), "bye bye ");
    delegate->allowChange = nullptr;

    press({ Key::SelectAll, Key::Cut });
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "bye bye ");
    // Nothing selected: copy and cut leave the clipboard alone.
    type("x");
    // The key is not handled when nothing is selected, so the router returns false.
    EXPECT_FALSE(KeyboardRouter(root).press(Key::Copy));
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "bye bye ");

    // Typing over a selection replaces it.
    press({ Key::SelectAll });
    type("yz");
    EXPECT_EQ(field->text(), "yz");
}

TEST_F(InputCaretTest, PasteKeepsTheKeyboardsRuleTheCapAndTheSecret)
{
    // The number pad's rule also filters pasted text: only the digits of the pasted string remain.
    field->setKeyboardType(UIKeyboardType::NumberPad);
    UIPasteboard::generalPasteboard().setString("1a2-3 温");
    press({ Key::Paste });
    EXPECT_EQ(field->text(), "123");

    UIPasteboard::generalPasteboard().setString(std::string(300, '7'));
    // 300 sevens go past the cap, so the paste is cut until the whole text holds kMaxCharacters,
    // with 123 kept at its start.
    press({ Key::Paste });
    EXPECT_EQ(UIKeyInput::characterCount(field->text()), UIKeyInput::kMaxCharacters);
    EXPECT_EQ(field->text().substr(0, 4), "1237");

    field->setText("secret");
    field->setSecureTextEntry(true);
    UIPasteboard::generalPasteboard().setString("kept");
    press({ Key::SelectAll });
    // Copy is refused in a secure field, so the clipboard keeps its earlier string.
    EXPECT_FALSE(KeyboardRouter(root).press(Key::Copy));
    EXPECT_EQ(UIPasteboard::generalPasteboard().string(), "kept");
}

} // namespace
} // namespace sf::test

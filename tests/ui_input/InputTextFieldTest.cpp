#include <functional>

#include "InputFixture.h"
#include "ui/UITextField.h"

namespace sf::test {
namespace {

// A delegate that logs every call and answers as configured.
class LoggingDelegate : public UITextFieldDelegate {
public:
    std::vector<std::string> calls;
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
        return !allowChange || allowChange(field, replacement);
    }
    bool textFieldShouldReturn(UITextField& field) override
    {
        calls.push_back("shouldReturn");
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
    const std::vector<Case> cases {
        { "accept all", nullptr, "ab1c", "ab1c" },
        { "digits only", [](const UITextField&, const std::string& s) { return s.empty() || isdigit(static_cast<unsigned char>(s[0])); }, "1a2b3", "123" },
        { "at most four", [](const UITextField& f, const std::string& s) { return s.empty() || UIKeyInput::characterCount(f.text()) < 4; }, "123456", "1234" },
        { "chinese characters", nullptr, "温馨提示", "温馨提示" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        field->setText("");
        delegate->changes.clear();
        delegate->allowChange = c.allow;
        editingChanged = 0;
        field->insertText(c.typed);
        EXPECT_EQ(field->text(), c.expected);
        EXPECT_EQ(delegate->changes.size(), UIKeyInput::characterCount(c.typed));
        EXPECT_EQ(editingChanged, static_cast<int>(UIKeyInput::characterCount(c.expected)));
    }
}

TEST_F(InputTextFieldTest, RangesCountCharactersNotBytes)
{
    field->insertText("温a");
    ASSERT_EQ(delegate->changes.size(), 2u);
    EXPECT_EQ(delegate->changes[1].first, NSMakeRange(1, 0));
    EXPECT_EQ(delegate->changes[1].second, "a");

    delegate->changes.clear();
    field->deleteBackward();
    field->deleteBackward();
    EXPECT_EQ(field->text(), "");
    ASSERT_EQ(delegate->changes.size(), 2u);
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
    delegate->allowChange = [](const UITextField&, const std::string& s) { return !s.empty(); };
    field->deleteBackward();
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(editingChanged, 0);
}

TEST_F(InputTextFieldTest, MalformedUtf8NeverCrashes)
{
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
    ctx.tap(*other);
    EXPECT_FALSE(other->isFirstResponder());
    EXPECT_TRUE(field->isFirstResponder());

    other->setEnabled(false);
    other->setDelegate(nullptr);
    EXPECT_FALSE(other->becomeFirstResponder());
}

TEST_F(InputTextFieldTest, ReturnKeyAsksDelegateWhichMayEndEditing)
{
    int endOnExit = 0;
    field->addAction([&](UIControl&) { ++endOnExit; }, UIControlEventEditingDidEndOnExit);
    ASSERT_TRUE(field->becomeFirstResponder());

    delegate->allowReturn = false;
    field->pressReturn();
    EXPECT_EQ(endOnExit, 0);
    EXPECT_TRUE(field->isFirstResponder());

    delegate->allowReturn = true;
    delegate->resignOnReturn = true;
    field->pressReturn();
    EXPECT_EQ(endOnExit, 1);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(delegate->calls, (std::vector<std::string> { "shouldBegin", "didBegin", "shouldReturn", "shouldReturn", "didEnd" }));
}

TEST_F(InputTextFieldTest, ClearButtonFollowsItsModeAndEmptiesTheField)
{
    field->setText("138");
    field->setClearButtonMode(UITextFieldViewMode::WhileEditing);
    EXPECT_FALSE(field->isClearButtonVisible());
    field->becomeFirstResponder();
    EXPECT_TRUE(field->isClearButtonVisible());
    EXPECT_LT(field->textRectForBounds(field->bounds()).maxX(), field->clearButtonRectForBounds(field->bounds()).minX());

    CGRect clear = field->clearButtonRectForBounds(field->bounds());
    ctx.tapAt(field->convertPointToView(clear.center(), root.get()));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(editingChanged, 1);
    EXPECT_FALSE(field->isClearButtonVisible());
}

TEST_F(InputTextFieldTest, SideViewsAreLaidOutBesideTheText)
{
    auto left = std::make_shared<UIView>(CGRect { 0, 0, 55, 30 });
    field->setLeftView(left);
    field->setLeftViewMode(UITextFieldViewMode::Always);
    field->layoutIfNeeded();
    EXPECT_EQ(left->frame(), CGRect(0, 0, 55, 30));
    EXPECT_FALSE(left->isHidden());
    EXPECT_GE(field->textRectForBounds(field->bounds()).minX(), 55);

    field->setLeftViewMode(UITextFieldViewMode::WhileEditing);
    field->layoutIfNeeded();
    EXPECT_TRUE(left->isHidden());
}

TEST_F(InputTextFieldTest, SecureEntryShowsBulletsButKeepsTheText)
{
    field->setSecureTextEntry(true);
    field->insertText("密码1");
    EXPECT_EQ(field->text(), "密码1");
    EXPECT_EQ(field->contentDescription(), "•••");
}

TEST_F(InputTextFieldTest, ReleasedDelegateIsNotCalled)
{
    delegate.reset();
    field->insertText("ok");
    EXPECT_EQ(field->text(), "ok");
    EXPECT_TRUE(field->becomeFirstResponder());
}

} // namespace
} // namespace sf::test

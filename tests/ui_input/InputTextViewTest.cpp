/*
 * Tests a multi-line text view. Return inserts a newline that the delegate's
 * shouldChangeTextInRange may refuse, and long text wraps into lines that fit the view's width.
 * The view scrolls so the caret stays in sight, and a tap focuses it with the shared keyboard
 * unless it is not editable.
 */
#include "InputFixture.h"
#include "ui/input/UITextView.h"

namespace sf::test {
namespace {

class CountingDelegate : public UITextViewDelegate {
public:
    int changes { 0 };
    std::vector<std::string> asked;
    bool refuseNewlines { false };
    // Records every text it is asked about and refuses only a lone newline, and only when
    // refuseNewlines is set.
    bool shouldChangeTextInRange(UITextView&, NSRange, const std::string& text) override
    {
        asked.push_back(text);
        return !(refuseNewlines && text == "\n");
    }
    void textViewDidChange(UITextView&) override { ++changes; }
};

class InputTextViewTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        view = std::make_shared<UITextView>(CGRect { 10, 100, 200, 60 });
        view->setFont(UIFont::systemFontOfSize(15));
        delegate = std::make_shared<CountingDelegate>();
        view->setDelegate(delegate);
        root->addSubview(view);
    }
    std::shared_ptr<UITextView> view;
    std::shared_ptr<CountingDelegate> delegate;
};

TEST_F(InputTextViewTest, ReturnTypesANewlineTheDelegateMayRefuse)
{
    view->insertText("第一行");
    view->pressReturn();
    view->insertText("b");
    EXPECT_EQ(view->text(), "第一行\nb");
    EXPECT_EQ(view->lines(), (std::vector<std::string> { "第一行", "b" }));
    // Five changes: the three characters, the newline and b, with one textViewDidChange each.
    EXPECT_EQ(delegate->changes, 5);

    delegate->refuseNewlines = true;
    view->pressReturn();
    EXPECT_EQ(view->text(), "第一行\nb");
    // The first deletion removes b and the second removes the newline.
    view->deleteBackward();
    view->deleteBackward();
    EXPECT_EQ(view->text(), "第一行");
}

TEST_F(InputTextViewTest, LongTextWrapsAtSpacesAndScrollsToTheCaret)
{
    view->insertText("one two three four five six seven eight nine ten eleven twelve");
    auto lines = view->lines();
    ASSERT_GT(lines.size(), 2u);
    for (const auto& line : lines) {
        // Each wrapped line must fit within 190 points of the 200-point-wide view.
        EXPECT_LE(view->font().sizeOfText(line).width, 190.0) << line;
        EXPECT_NE(line.front(), ' ') << "lines break after a space, not before: " << line;
    }
    EXPECT_GT(view->contentSize().height, view->bounds().height());
    // The offset sits at the bottom of the content, where the caret is after inserting at the end.
    EXPECT_NEAR(view->contentOffset().y, view->contentSize().height - view->bounds().height(), 0.5);

    // Text without spaces breaks between characters.
    view->setText(std::string(40, 'x'));
    EXPECT_GT(view->lines().size(), 1u);
}

TEST_F(InputTextViewTest, TapBeginsEditingWithTheKeyboardAndEndEditingHidesIt)
{
    ctx.tap(*view);
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(UIKeyboard::shared()->superview(), root.get());
    EXPECT_TRUE(UIKeyboard::shared()->pressKey("a"));
    EXPECT_EQ(view->text(), "a");
    root->endEditing(true);
    EXPECT_FALSE(view->isEditing());
    advance(0.25);
    EXPECT_EQ(UIKeyboard::shared()->superview(), nullptr);

    // A view that is not editable must refuse focus on tap.
    view->setEditable(false);
    ctx.tap(*view);
    EXPECT_FALSE(view->isFirstResponder());
}

} // namespace
} // namespace sf::test

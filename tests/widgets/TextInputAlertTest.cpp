/*
 * Checks PELTextInputViewController, a child screen laid over its presenter with a card that holds
 * a text field and cancel and confirm buttons. It also checks PELButton's colour states and
 * dimmedColor. show() adds the controller as a child of the opener and stretches its view over the
 * opener's bounds. Tests advance the clock through the card's spring, its focus and its lift. They
 * tap buttons by label and type through ScreenContext, and set delegates that accept or refuse
 * each edit.
 */
#include "WidgetsFixture.h"

#include "widgets/PELTextInputViewController.h"
#include "widgets/UIColor+DimmedColor.h"

namespace widgets_test {
namespace {

// Answers every edit with a fixed yes or no, counting the questions.
struct Filter : PELTextInputViewControllerDelegate {
    bool answer { true };
    int asked { 0 };
    // Returns the fixed answer inside an optional and counts each call.
    std::optional<bool> pelTextInputViewController(PELTextInputViewController&, sf::UITextField&, sf::NSRange,
        const std::string&) override
    {
        ++asked;
        return answer;
    }
};
// Overrides nothing, so the edit question gets the base class's answer.
struct Silent : PELTextInputViewControllerDelegate { };

class TextInputAlert : public WidgetsTest {
protected:
    // Shown the way the alert is meant to be: a child screen whose view covers the presenter's.
    void show()
    {
        alert = std::make_shared<PELTextInputViewController>("输入身高");
        opener->addChildViewController(alert);
        alert->view()->setFrame(opener->view()->bounds());
        opener->view()->addSubview(alert->view());
        window->layoutIfNeeded();
    }
    void TearDown() override
    {
        alert.reset();
        WidgetsTest::TearDown();
    }
    std::shared_ptr<PELTextInputViewController> alert;
};

TEST_F(TextInputAlert, SpringsOpenThenFocusesTheFieldAndLiftsTheCard)
{
    show();
    const sf::CGRect box = alert->view()->bounds();
    const sf::CGRect card = alert->containerView()->frame();
    // The card is inset 30 points each side and is 162.5 high, centred vertically, so its top is
    // at h/2 - 81.25. A 375-wide box gives a card 315 wide.
    EXPECT_EQ(card, sf::CGRect(30, box.size.height / 2 - 81.25, box.size.width - 60, 162.5));
    EXPECT_EQ(alert->separatorView()->frame().origin.x, 12);
    EXPECT_EQ(alert->textFieldBorderView()->frame().size.height, 40);
    EXPECT_EQ(alert->cancelButton()->frame().size.width, alert->confirmButton()->frame().size.width);
    // The buttons are equal in width, 12 points from the card's right edge and 12 points apart.
    EXPECT_EQ(alert->confirmButton()->frame().origin.x + alert->confirmButton()->frame().size.width, card.size.width - 12);
    EXPECT_EQ(alert->cancelButton()->frame().origin.x + alert->cancelButton()->frame().size.width + 12,
        alert->confirmButton()->frame().origin.x);
    EXPECT_EQ(alert->view()->backgroundColor(), sf::UIColor(0, 0, 0, 0.5));

    // At 0.3 seconds the spring is still running and the field is not focused.
    advance(0.3);
    EXPECT_TRUE(alert->containerView()->isAnimating(sf::AnimatedProperty::Transform)) << "still springing";
    EXPECT_FALSE(alert->textField()->isFirstResponder());
    // By 0.75 seconds the transform is back to identity and the field has focus.
    advance(0.45);
    EXPECT_TRUE(alert->containerView()->transform().isIdentity());
    EXPECT_TRUE(alert->textField()->isFirstResponder()) << "the field takes focus when the spring ends";
    // Another 0.6 seconds lets the card rise 100 points, so its centre sits at h/2 - 100.
    advance(0.6);
    EXPECT_EQ(alert->cardCenterYOffset(), -100);
    EXPECT_EQ(alert->containerView()->frame().center().y, box.size.height / 2 - 100);

    // Editing again leaves the card where it is.
    ctx.key(ScreenContext::Key::Escape);
    // Escape ends editing; tapping the field again keeps the card at its raised offset.
    ctx.tap(*alert->textField());
    advance(0.6);
    EXPECT_EQ(alert->containerView()->frame().center().y, box.size.height / 2 - 100);
    ASSERT_TRUE(writeScreenshot("widgets-text-input-alert.png"));
}

TEST_F(TextInputAlert, ConfirmPassesTheTextAndStaysCancelCloses)
{
    show();
    std::vector<std::string> confirmed;
    alert->confirmAction = [&](const std::string& text) { confirmed.push_back(text); };
    advance(1.5);
    ASSERT_TRUE(ctx.tap("确定"));
    // Confirm on an empty field passes "" and leaves the alert up.
    EXPECT_EQ(confirmed, std::vector<std::string> { "" }) << "an empty field passes the empty text";
    EXPECT_TRUE(alert->view()->superview()) << "confirm leaves the alert open";
    ASSERT_TRUE(ctx.type("123"));
    ASSERT_TRUE(ctx.tap("确定"));
    EXPECT_EQ(confirmed.back(), "123");
    // Cancel removes the view and the child link without calling the confirm action again.
    ASSERT_TRUE(ctx.tap("取消"));
    EXPECT_FALSE(alert->view()->superview());
    EXPECT_FALSE(alert->parentViewController());
    EXPECT_EQ(confirmed.size(), 2u);
}

TEST_F(TextInputAlert, DelegateFiltersEdits)
{
    show();
    advance(1.5);
    ctx.type("1");
    // With no delegate set, every edit is accepted.
    EXPECT_EQ(alert->textField()->text(), "1") << "no delegate accepts";
    auto silent = std::make_shared<Silent>();
    alert->delegate = silent;
    ctx.type("2");
    EXPECT_EQ(alert->textField()->text(), "12") << "a delegate without the method accepts";
    auto filter = std::make_shared<Filter>();
    filter->answer = false;
    alert->delegate = filter;
    ctx.type("3");
    // The refusing filter blocks the "3" and is asked exactly once.
    EXPECT_EQ(alert->textField()->text(), "12");
    EXPECT_EQ(filter->asked, 1);
}

TEST(PELButtonColours, DisabledIsGreyAndEnablingRestoresAndHighlightDims)
{
    // 179 / 255 is about 0.702.
    const sf::UIColor blue { 0, 179.0 / 255, 1, 1 };
    PELButton button("确定");
    // The first colour is normal, the second is shown while highlighted.
    button.setBackgroundColor(blue, dimmedColor(blue));
    button.setHighlighted(true);
    EXPECT_EQ(button.backgroundColor(), dimmedColor(blue));
    button.setHighlighted(false);
    EXPECT_EQ(button.backgroundColor(), blue);
    button.setEnabled(false);
    // Disabled shows the fixed disabledColor, and enabling brings back the normal colour.
    EXPECT_EQ(button.backgroundColor(), PELButton::disabledColor);
    button.setEnabled(true);
    EXPECT_EQ(button.backgroundColor(), blue);
    EXPECT_EQ(button.currentTitleColor(), sf::UIColor::whiteColor());
    EXPECT_EQ(button.layer().cornerRadius(), 3);
}

TEST(DimmedColor, LowersEachComponentAndDropsAlpha)
{
    struct Case {
        sf::UIColor in;
        sf::UIColor out;
    };
    const Case cases[] = {
        { { 0, 179.0 / 255, 1, 1 }, { 0, 179.0 / 255 - 0.09, 0.91, 1 } },
        { sf::UIColor::blackColor(), sf::UIColor::blackColor() },
        { sf::UIColor::whiteColor(), { 0.91, 0.91, 0.91, 1 } },
        { { 0.5, 0.5, 0.5, 0.4 }, { 0.41, 0.41, 0.41, 1 } },
    };
    for (const auto& c : cases) {
        auto dimmed = dimmedColor(c.in);
        EXPECT_NEAR(dimmed.red(), c.out.red(), 1e-9);
        EXPECT_NEAR(dimmed.green(), c.out.green(), 1e-9);
        EXPECT_NEAR(dimmed.blue(), c.out.blue(), 1e-9);
        EXPECT_EQ(dimmed.alpha(), 1);
    }
    // 0.702 - 0.09 gives about 0.612.
    EXPECT_NEAR(dimmedColor({ 0, 179.0 / 255, 1, 1 }).green(), 0.612, 0.001);
}

} // namespace
} // namespace widgets_test

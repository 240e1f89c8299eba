/*
 * Tests ScreenContext, a helper that finds views in the fixture window by text, image name or
 * placeholder. It answers visibility and state questions and drives taps, typing, wheel steps and
 * swipes as a person could. When a lookup or action fails, it records a non-fatal gtest failure
 * with a reason, which the tests catch with EXPECT_NONFATAL_FAILURE. within() gives a context
 * confined to one view. The context is rooted at the window in SetUp and cleared in TearDown.
 */
#include <gtest/gtest-spi.h>

#include "support/ScreenContext.h"
#include "ui/scroll/UITableViewCell.h"
#include "ui_driver/DriverFixture.h"

using namespace sf;

namespace {

// Takes a wheel step or lets it pass to its superview, and remembers the steps it saw.
class WheelTaker : public UIView {
public:
    // takes sets what wheelScrolled returns: true keeps the step here, and false passes it to the
    // superview.
    WheelTaker(CGRect frame, bool takes)
        : UIView(frame)
        , m_takes(takes)
    {
    }
    bool wheelScrolled(const UIWheelEvent& event) override
    {
        // Records the step before answering, so a view that passes the step still shows it saw it.
        seen.push_back(event.deltaY);
        return m_takes;
    }
    std::vector<CGFloat> seen;

private:
    bool m_takes;
};

class ScreenContextTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        ctx.setRoot(window);
    }
    void TearDown() override
    {
        // Clears the root before the fixture tears the window down.
        ctx.setRoot(nullptr);
        DriverTest::TearDown();
    }
    ScreenContext ctx;
};

TEST_F(ScreenContextTest, ChecksByNameSayWhatAPersonCouldSeeAndReach)
{
    // isShown means visible and reachable by a finger, while isOnScreen only asks whether the view
    // lies in the visible area. So "Covered" is on screen yet not shown.
    const struct {
        const char* name;
        bool shown;
        bool onScreen;
    } cases[] = {
        { "Hello", true, true },
        { "icon_user", true, true },
        { "Ghost", false, false },
        // Drawn, but under another view: a finger cannot reach it.
        { "Covered", false, true },
        // Below the table's visible rows.
        { "Row 9", false, false },
        { "Nothing like it", false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ctx.isShown(c.name), c.shown) << c.name;
        EXPECT_EQ(ctx.isOnScreen(c.name), c.onScreen) << c.name;
    }
    EXPECT_TRUE(ctx.isEnabled("Press"));
    EXPECT_FALSE(ctx.isSelected("Press"));
    button->setEnabled(false);
    button->setSelected(true);
    EXPECT_FALSE(ctx.isEnabled("Press"));
    EXPECT_TRUE(ctx.isSelected("Press"));
    // "Hello" is a label, not a control, so isEnabled records a failure.
    EXPECT_NONFATAL_FAILURE(ctx.isEnabled("Hello"), "no control shows \"Hello\"");
}

TEST_F(ScreenContextTest, TapsReachOnlyWhatAFingerReachesAndSayWhyNot)
{
    EXPECT_TRUE(ctx.tap("Press"));
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(ctx.tap("Twin"));
    EXPECT_EQ(twinPressed, 2) << "the frontmost of equal texts";
    // Each failure text says why: what covers the view, or that it is hidden or off screen.
    EXPECT_NONFATAL_FAILURE(ctx.tap("Covered"), "covered by a UIView");
    EXPECT_NONFATAL_FAILURE(ctx.tap("Ghost"), "hidden or off screen, 0 covered");
    EXPECT_EQ(coveredPresses, 0);
}

TEST_F(ScreenContextTest, ReferenceKeepsLookupsInsideOnePart)
{
    auto twins = ctx.all<UIButton>();
    // Keeps only the two "Twin" buttons.
    std::erase_if(twins, [](UIButton* candidate) { return candidate->currentTitle() != "Twin"; });
    ASSERT_EQ(twins.size(), 2u);
    // The first twin in all()'s order is the one that records 1, not the frontmost. within() still
    // lets the test tap it.
    EXPECT_TRUE(ctx.within(*twins.front()).tap("Twin"));
    EXPECT_EQ(twinPressed, 1);

    auto cell = table->cellForRowAtIndexPath({ 0, 1 });
    ASSERT_TRUE(cell);
    EXPECT_EQ(ctx.findAs<UITableViewCell>("Row 1"), cell.get()) << "a cell describes itself by its text";
    // Lookups in inCell see only the cell's subtree: its one label, not other rows or the Press
    // button.
    ScreenContext inCell = ctx.within(*cell);
    EXPECT_TRUE(inCell.isShown("Row 1"));
    EXPECT_FALSE(inCell.isShown("Row 2"));
    EXPECT_FALSE(inCell.isShown("Press"));
    EXPECT_EQ(inCell.all<UILabel>().size(), 1u);
    // The button, not the title label inside it.
    EXPECT_EQ(ctx.findAs<UIButton>("Press"), button.get());
}

TEST_F(ScreenContextTest, TypingKeepsToTheKeyboardAndRetypingErasesFirst)
{
    ASSERT_TRUE(ctx.typeInto("Name", "Ann"));
    EXPECT_EQ(field->text(), "Ann");
    EXPECT_EQ(ctx.textOf("Name"), "Ann") << "a field found by its placeholder reads its text";
    ASSERT_TRUE(ctx.retype(*field, "Bo"));
    EXPECT_EQ(field->text(), "Bo");
    field->setKeyboardType(UIKeyboardType::NumberPad);
    // The number pad drops the letters, so "a1b2" becomes "12"; retype cleared "Bo" first.
    ctx.retype(*field, "a1b2");
    EXPECT_EQ(field->text(), "12");
    EXPECT_TRUE(ctx.key(ScreenContext::Key::Escape));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(ctx.type("x")) << "nothing has the focus";
}

TEST_F(ScreenContextTest, WheelGoesToTheDeepestViewThatTakesIt)
{
    // outer spans y 620 to 667, and middle and inner sit at its top left, so (50, 640) lies inside
    // all three.
    auto outer = std::make_shared<WheelTaker>(CGRect { 0, 620, 375, 47 }, true);
    auto middle = std::make_shared<WheelTaker>(CGRect { 0, 0, 200, 47 }, false);
    auto inner = std::make_shared<WheelTaker>(CGRect { 0, 0, 100, 47 }, false);
    outer->addSubview(middle);
    middle->addSubview(inner);
    screen->view()->addSubview(outer);

    // inner and middle pass the step and outer takes it, so each saw 30 once and the call
    // succeeds.
    EXPECT_TRUE(ctx.wheel({ { 50, 640 }, 0, 30 }));
    EXPECT_EQ(inner->seen, std::vector<CGFloat> { 30 });
    EXPECT_EQ(middle->seen, std::vector<CGFloat> { 30 });
    EXPECT_EQ(outer->seen, std::vector<CGFloat> { 30 });

    // taker covers x 0 to 50 inside inner, so the step at (20, 640) reaches it first.
    auto taker = std::make_shared<WheelTaker>(CGRect { 0, 0, 50, 47 }, true);
    inner->addSubview(taker);
    EXPECT_TRUE(ctx.wheel({ { 20, 640 }, 0, -10 }));
    EXPECT_EQ(taker->seen, std::vector<CGFloat> { -10 });
    EXPECT_EQ(outer->seen.size(), 1u) << "a taken step goes no further";

    // The step at (300, 20) lies outside outer, and no view there takes it, so the call returns
    // false.
    EXPECT_FALSE(ctx.wheel({ { 300, 20 }, 0, 10 })) << "nothing under the pointer takes it";
}

TEST_F(ScreenContextTest, SwipeOpensTheRowsDeleteButton)
{
    ASSERT_TRUE(ctx.swipeLeft("Row 2"));
    // Half a second of clock passes between the swipe, the tap and the check.
    ctx.advance(0.5);
    ASSERT_TRUE(ctx.tap("删除"));
    ctx.advance(0.5);
    EXPECT_EQ(rows->deletedRow, 2);
}

} // namespace

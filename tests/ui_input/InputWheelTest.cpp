// The mouse wheel and the touchpad: routing to the view under the pointer, scrolling and the date wheels.
#include "InputFixture.h"
#include "ui/controllers/UIWindow.h"
#include "ui/controls/UIDatePicker.h"
#include "ui/scroll/UIScrollView.h"

namespace sf::test {
namespace {

// Records the page's drag callbacks by name, in call order, so a test can check that several wheel
// steps open one drag and close it only once.
struct ScrollLog : UIScrollViewDelegate {
    std::vector<std::string> calls;
    void scrollViewWillBeginDragging(UIScrollView&) override { calls.push_back("begin"); }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { calls.push_back("end"); }
};

// A window with a long vertical page (2000 points) holding a sideways strip (1000 points wide).
class WheelTest : public InputFixture {
protected:
    // The page fills the window, so its largest vertical offset is 2000 − 667 = 1333 and it cannot
    // move sideways. The strip sits at page y 100 to 200 and can move only sideways, up to 1000 −
    // 375 = 625.
    void SetUp() override
    {
        InputFixture::SetUp();
        window = std::make_shared<UIWindow>(CGRect { 0, 0, 375, 667 });
        page = std::make_shared<UIScrollView>(CGRect { 0, 0, 375, 667 });
        page->setContentSize({ 375, 2000 });
        strip = std::make_shared<UIScrollView>(CGRect { 0, 100, 375, 100 });
        strip->setContentSize({ 1000, 100 });
        page->addSubview(strip);
        window->addSubview(page);
        log = std::make_shared<ScrollLog>();
        // Only the page reports to the log, so the log shows page drags and nothing of the strip.
        page->setDelegate(log);
        window->makeKeyAndVisible();
        ctx.setRoot(window);
    }
    // Sends one wheel step at a window point. Shift is set on the event after it is built from the
    // point and the two deltas.
    void wheel(CGPoint at, CGFloat dx, CGFloat dy, bool shift = false)
    {
        UIWheelEvent event { at, dx, dy };
        event.shift = shift;
        ctx.wheel(event);
    }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIScrollView> page;
    std::shared_ptr<UIScrollView> strip;
    std::shared_ptr<ScrollLog> log;
};

TEST_F(WheelTest, EachStepGoesToTheInnermostScrollViewThatCanFollowIt)
{
    struct Case {
        const char* name;
        CGPoint at;
        CGFloat dx, dy;
        bool shift;
        CGPoint page, strip;
    };
    // The cases run in order on the same window, so each expected offset is cumulative. After the
    // first step the page is at 40, so window y 150 lands in the strip at content y 190. Once the
    // page reaches 80, window y 70 lands in the strip at content y 150. The strip cannot follow a
    // vertical step, so that step goes on to the page.
    const Case cases[] = {
        { "down over the page", { 200, 400 }, 0, 40, false, { 0, 40 }, { 0, 0 } },
        { "down over the strip goes on to the page", { 200, 150 }, 0, 40, false, { 0, 80 }, { 0, 0 } },
        { "sideways over the strip", { 200, 70 }, 30, 0, false, { 0, 80 }, { 30, 0 } },
        { "shift turns the wheel sideways", { 200, 70 }, 0, 40, true, { 0, 80 }, { 70, 0 } },
        { "sideways over the page alone goes nowhere", { 200, 400 }, 50, 0, false, { 0, 80 }, { 70, 0 } },
        { "up over the page", { 200, 400 }, 0, -40, false, { 0, 40 }, { 70, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wheel(c.at, c.dx, c.dy, c.shift);
        EXPECT_EQ(page->contentOffset(), c.page);
        EXPECT_EQ(strip->contentOffset(), c.strip);
    }
}

TEST_F(WheelTest, AWheelTurnIsOneDragThatSettlesWithinTheEdges)
{
    // Three steps close together make one drag, ended when the wheel rests.
    for (int i = 0; i < 3; ++i) {
        wheel({ 200, 400 }, 0, 40);
        advance(0.02);
    }
    // Three steps of 40 add up to 120.
    EXPECT_EQ(page->contentOffset().y, 120);
    EXPECT_EQ(log->calls, std::vector<std::string> { "begin" });
    advance(UIScrollView::kWheelRestSeconds);
    EXPECT_EQ(log->calls, (std::vector<std::string> { "begin", "end" }));

    // Past either end the page bounces back as after a drag.
    EXPECT_TRUE(ctx.turnWheel({ 200, 400 }, { 0, -400 }));
    advance(1);
    EXPECT_EQ(page->contentOffset().y, 0);
    EXPECT_TRUE(ctx.turnWheel({ 200, 400 }, { 0, 5000 }));
    advance(1);
    EXPECT_EQ(page->contentOffset().y, page->maximumContentOffset().y);

    // A page that cannot scroll leaves the wheel to nobody.
    page->setScrollEnabled(false);
    // sendWheel reports whether any view took the step. With scrolling off nothing takes it, and
    // the offset stays where the last turn left it.
    EXPECT_FALSE(window->sendWheel({ { 200, 400 }, 0, -40 }));
    EXPECT_EQ(page->contentOffset().y, page->maximumContentOffset().y);
}

TEST_F(WheelTest, TheWheelOverABandMovesPastTheEdgeOnlyWhileTurning)
{
    // At offset 0, a step of −120 moves the page past the top, but by less than the full step.
    wheel({ 200, 400 }, 0, -120);
    const CGFloat overshoot = page->contentOffset().y;
    EXPECT_LT(overshoot, 0);
    EXPECT_GT(overshoot, -120);
    advance(UIScrollView::kWheelRestSeconds + 0.5);
    EXPECT_EQ(page->contentOffset().y, 0);
}

TEST_F(WheelTest, TheWheelTurnsTheDateWheelUnderThePointer)
{
    auto picker = std::make_shared<UIDatePicker>(CGRect { 0, 400, 375, 216 });
    picker->setTimeZone(TimeZone::utc());
    picker->setDate(Calendar::dateFromComponents({ 2024, 5, 15 }, TimeZone::utc()));
    window->addSubview(picker);
    int changes = 0;
    picker->addAction([&changes](UIControl&) { ++changes; }, UIControlEventValueChanged);
    // The middle wheel is the month; a notch is a row, a touchpad's small steps add up.
    const CGFloat month = 375 * 0.5;
    // One notch down moves one row forward, May to June. Minus two notches then moves two rows
    // back, to April.
    wheel({ month, 500 }, 0, UIWheelEvent::kNotchPoints);
    EXPECT_EQ(picker->selectedComponents().month, 6);
    wheel({ month, 500 }, 0, -2 * UIWheelEvent::kNotchPoints);
    EXPECT_EQ(picker->selectedComponents().month, 4);
    // Three touchpad steps of 10 stay under one notch and change nothing; the fourth reaches it.
    // So a notch is more than 30 and at most 40 points.
    for (int i = 0; i < 3; ++i)
        wheel({ month, 500 }, 0, 10);
    EXPECT_EQ(picker->selectedComponents().month, 4);
    wheel({ month, 500 }, 0, 10);
    EXPECT_EQ(picker->selectedComponents().month, 5);
    // There is one change for each step that moved the wheel, the two-row step included. The page
    // stays at 0, so no step reached it.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(page->contentOffset().y, 0);
}

} // namespace
} // namespace sf::test

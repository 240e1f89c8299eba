/*
 * Exercises UIView block animations on the fixture's manual clock. Setting a property inside a
 * block changes the model value at once while presentation() moves toward it over time. Each
 * completion receives true when the animation runs out and false when a new value, a new
 * animation, removal or release of the view ends it early. Delay, repeat counts, autoreverse,
 * springs and chaining from a completion are checked against traced times.
 */
#include "UITestSupport.h"

#include <optional>

namespace sf::test {

namespace {

class UIAnimations : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        view = std::make_shared<UIView>(CGRect { 0, 0, 100, 100 });
    }
    // Returns a completion that stores its flag; the optional tells "not called yet" apart from a
    // false flag.
    std::function<void(bool)> record()
    {
        return [this](bool finished) { result = finished; };
    }
    std::shared_ptr<UIView> view;
    std::optional<bool> result;
};

} // namespace

TEST_F(UIAnimations, ModelJumpsPresentationMovesCompletionAtEnd)
{
    UIView::animateWithDuration(
        1.0, 0, UIViewAnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, record());
    EXPECT_EQ(view->alpha(), 0);
    // The model already holds 0 while the presentation still shows the old 1.
    EXPECT_EQ(view->presentation().alpha, 1);
    advance(0.25);
    // Linear over 1 s: a quarter of the way from 1 to 0 is 0.75.
    EXPECT_NEAR(view->presentation().alpha, 0.75, 1e-9);
    EXPECT_FALSE(result);
    advance(0.8);
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(view->hasAnimations());
}

TEST_F(UIAnimations, EaseInOutIsSlowAtTheEnds)
{
    // The two-argument form is expected to ease: after 0.1 s a linear run would be at 10, and at
    // the halfway point the symmetric curve is at 50.
    UIView::animateWithDuration(1.0, [&] { view->setFrame({ 100, 0, 100, 100 }); });
    advance(0.1);
    double early = view->presentation().frame.origin.x;
    advance(0.4);
    EXPECT_LT(early, 10);
    EXPECT_NEAR(view->presentation().frame.origin.x, 50, 1e-6);
}

TEST_F(UIAnimations, SettingThePropertyAgainInterrupts)
{
    struct Case {
        const char* name;
        std::function<void(UIView&)> interrupt;
    };
    const Case cases[] = {
        { "plain set", [](UIView& v) { v.setCenter({ 10, 10 }); } },
        { "new animation", [](UIView& v) { UIView::animateWithDuration(0.3, [&] { v.setFrame({ 5, 5, 10, 10 }); }); } },
        { "removed", [](UIView& v) { v.layer().removeAllAnimations(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        result.reset();
        view->setFrame({ 0, 0, 100, 100 });
        UIView::animateWithDuration(
            1.0, [&] { view->setFrame({ 200, 0, 100, 100 }); }, record());
        advance(0.5);
        c.interrupt(*view);
        // A zero step lets the interrupted completion be delivered; the later two seconds check it
        // is not called again with true.
        advance(0);
        EXPECT_EQ(result, std::optional<bool>(false));
        advance(2);
        EXPECT_EQ(result, std::optional<bool>(false));
    }
    // Another property does not interrupt.
    result.reset();
    UIView::animateWithDuration(
        1.0, [&] { view->setAlpha(0.5); }, record());
    // Changes to other properties must leave the running alpha animation alone.
    view->setTag(3);
    view->setBackgroundColor(UIColor::redColor());
    advance(1.1);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(UIAnimations, DelayHoldsTheOldValueThenRuns)
{
    UIView::animateWithDuration(
        1.0, 0.5, UIViewAnimationOptions::CurveLinear, [&] { view->setAlpha(0); }, record());
    advance(0.4);
    EXPECT_EQ(view->presentation().alpha, 1);
    // 1.0 s in is 0.5 s past the delay, so linear alpha is 0.5; it ends at 1.5 s, after the 1.45 s
    // checked next.
    advance(0.6); // 0.5 into the run
    EXPECT_NEAR(view->presentation().alpha, 0.5, 1e-9);
    advance(0.45);
    EXPECT_FALSE(result);
    advance(0.1);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(UIAnimations, RepeatCountWithAutoreverseLikeTheShake)
{
    view->setTransform(CGAffineTransform::makeTranslation(-5, 0));
    std::optional<bool> second;
    // With autoreverse each cycle is 0.07 out and 0.07 back, 0.14 s, from tx -5 to 5 and back; the
    // repeat count is set inside the block. The completion starts a 0.5 s return to identity from
    // the current state, ending at 0.92 s.
    UIView::animateWithDuration(
        0.07, 0, UIViewAnimationOptions::CurveLinear | UIViewAnimationOptions::Autoreverse,
        [&] {
            UIView::setAnimationRepeatCount(3);
            view->setTransform(CGAffineTransform::makeTranslation(5, 0));
        },
        [&](bool finished) {
            result = finished;
            UIView::animateWithDuration(
                0.5, 0, UIViewAnimationOptions::BeginFromCurrentState,
                [&] { view->setTransform(CGAffineTransformIdentity); }, [&](bool f) { second = f; });
        });
    advance(0.07);
    EXPECT_NEAR(view->presentation().transform.tx, 5, 1e-9);
    advance(0.035);
    EXPECT_NEAR(view->presentation().transform.tx, 0, 1e-9); // on the way back
    // The clock reaches 0.435 s, just past the 0.42 s end of the third cycle.
    advance(0.33); // 3 cycles of 0.14 end at 0.42
    EXPECT_EQ(result, std::optional<bool>(true));
    EXPECT_FALSE(second);
    advance(0.6);
    EXPECT_EQ(second, std::optional<bool>(true));
    EXPECT_TRUE(view->transform().isIdentity());
}

TEST_F(UIAnimations, FractionalRepeatEndsMidCycle)
{
    UIView::animateWithDuration(
        1.0, 0, UIViewAnimationOptions::CurveLinear, [&] {
            UIView::setAnimationRepeatCount(1.5);
            view->setAlpha(0);
        },
        record());
    advance(1.25);
    // 1.25 s is 0.25 into the second cycle: 1 - 0.25 = 0.75; with 1.5 cycles the run ends at 1.5
    // s.
    EXPECT_NEAR(view->presentation().alpha, 0.75, 1e-9); // second cycle restarts from 1
    advance(0.3);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(UIAnimations, EmptyBlockCompletesAtOnceAndSpringSettles)
{
    UIView::animateWithDuration(
        1.0, [] {}, record());
    advance(0);
    EXPECT_EQ(result, std::optional<bool>(true));

    result.reset();
    UIView::animateWithDuration(
        0.7, 0, 0.5, 1.0, UIViewAnimationOptions::None,
        [&] { view->setTransform(CGAffineTransform::makeScale(2, 2)); }, record());
    // Samples the scale every 0.01 s across the 0.7 s run to catch the highest value.
    double peak = 0;
    for (int i = 0; i < 70; ++i) {
        advance(0.01);
        peak = std::max(peak, view->presentation().transform.a);
    }
    EXPECT_GT(peak, 2.0); // an underdamped spring overshoots
    advance(0.05);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(UIAnimations, ReleasedViewEndsItsAnimationsAsInterrupted)
{
    UIView::animateWithDuration(
        1.0, [&] { view->setAlpha(0); }, record());
    // Dropping the test's only reference to the view ends its animation, so the completion is
    // expected to see false.
    view.reset();
    advance(2);
    EXPECT_EQ(result, std::optional<bool>(false));
}

} // namespace sf::test

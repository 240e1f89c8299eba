/*
 * Gesture recognizer checks on a 400 point root holding a 300 point RecordingView at (50, 50).
 * Touches come from the fixture's tap, drag and ScreenContext helpers, or go straight through the
 * shared UITouchDispatcher with several points at once. attach makes a recognizer of a given type,
 * adds an action that appends its state to states and installs it on the target, so each test
 * checks the order of states a touch sequence produces. The view's own log shows which touch
 * phases reached it, so a test can see that a recognized gesture cancels the view's touch. Delays
 * such as double-tap windows and long-press minimums are driven by advance.
 */
#include "UITestSupport.h"

#include <cmath>

#include "ui/controls/UIButton.h"
#include "ui/gestures/UILongPressGestureRecognizer.h"
#include "ui/gestures/UIPanGestureRecognizer.h"
#include "ui/gestures/UIPinchGestureRecognizer.h"
#include "ui/gestures/UIRotationGestureRecognizer.h"
#include "ui/gestures/UISwipeGestureRecognizer.h"
#include "ui/gestures/UITapGestureRecognizer.h"

namespace sf::test {

namespace {

class UIGestures : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 400, 400 });
        target = std::make_shared<RecordingView>(CGRect { 50, 50, 300, 300 });
        root->addSubview(target);
    }
    template <typename R>
    std::shared_ptr<R> attach()
    {
        auto r = std::make_shared<R>();
        // Each action call records the state at that moment, so states lists the reported
        // transitions in order.
        r->addAction([this](UIGestureRecognizer& g) { states.push_back(g.state()); });
        // The target holds the recognizer; the returned pointer lets a test change its settings,
        // read its values or remove it.
        target->addGestureRecognizer(r);
        return r;
    }
    std::shared_ptr<UIView> root;
    std::shared_ptr<RecordingView> target;
    std::vector<UIGestureRecognizerState> states;
};

using S = UIGestureRecognizerState;

} // namespace

TEST_F(UIGestures, TapRecognisesAndCancelsTheViewsTouch)
{
    auto tapRecognizer = attach<UITapGestureRecognizer>();
    tap(root, { 100, 100 });
    EXPECT_EQ(states, std::vector<S> { S::Ended });
    // The view saw its touch begin and then cancelled once the recognizer ended, never an ended
    // touch of its own.
    EXPECT_EQ(target->log, (std::vector<std::string> { "began", "cancelled" }));
    EXPECT_EQ(tapRecognizer->state(), S::Possible); // reset for the next touch
    // A touch that wanders is no tap.
    drag(root, { 100, 100 }, { 160, 100 });
    // The 60 point drag adds no state, so the single entry from the tap remains.
    EXPECT_EQ(states.size(), 1u);
}

TEST_F(UIGestures, DoubleTapNeedsTwoQuickTaps)
{
    auto r = attach<UITapGestureRecognizer>();
    r->setNumberOfTapsRequired(2);
    tap(root, { 100, 100 });
    // Only the second tap's sequence is open after this.
    advance(1.0); // too slow: starts over
    tap(root, { 100, 100 });
    EXPECT_TRUE(states.empty());
    advance(0.1);
    // Two points away and 0.1 seconds after the previous tap, this completes the pair begun by
    // that tap.
    tap(root, { 102, 100 });
    EXPECT_EQ(states, std::vector<S> { S::Ended });
}

TEST_F(UIGestures, TwoFingerTapIgnoresOneFinger)
{
    auto r = attach<UITapGestureRecognizer>();
    r->setNumberOfTouchesRequired(2);
    tap(root, { 100, 100 });
    EXPECT_TRUE(states.empty());
    // Two touches 40 points apart begin and end in one dispatch each, as a two-finger tap.
    UITouchDispatcher::shared().dispatch(root, UITouchPhase::Began, std::vector<CGPoint> { { 100, 100 }, { 140, 100 } });
    UITouchDispatcher::shared().dispatch(root, UITouchPhase::Ended, std::vector<CGPoint> { { 100, 100 }, { 140, 100 } });
    EXPECT_EQ(states, std::vector<S> { S::Ended });
}

TEST_F(UIGestures, TapAboveAButtonLeavesTheButtonItsTap)
{
    attach<UITapGestureRecognizer>();
    auto button = std::make_shared<UIButton>(CGRect { 0, 0, 80, 40 });
    int pressed = 0;
    button->addAction([&](UIControl&) { ++pressed; }, UIControlEventTouchUpInside);
    target->addSubview(button);
    // (60, 60) in root is (10, 10) in the target, inside the button at its origin; the button gets
    // its touch-up and the recognizer on its ancestor does not fire.
    tap(root, { 60, 60 });
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(states.empty());
}

TEST_F(UIGestures, LongPressBeginsOnTheRunLoopClock)
{
    auto r = attach<UILongPressGestureRecognizer>();
    r->setMinimumPressDuration(0.5);
    ScreenContext(root).touch(UITouchPhase::Began, { 100, 100 });
    // 0.4 seconds is under the 0.5 second minimum, so no state yet.
    advance(0.4);
    EXPECT_TRUE(states.empty());
    advance(0.2);
    // A further 0.2 passes the minimum and Began fires from the clock with no new touch.
    EXPECT_EQ(states, std::vector<S> { S::Began });
    ScreenContext(root).touch(UITouchPhase::Moved, { 150, 100 });
    ScreenContext(root).touch(UITouchPhase::Ended, { 150, 100 });
    // After Began, a move reports Changed and lifting reports Ended.
    EXPECT_EQ(states, (std::vector<S> { S::Began, S::Changed, S::Ended }));
    EXPECT_EQ(target->log.back(), "cancelled");

    // Lifting early, or a recognizer released while pressed, never fires.
    states.clear();
    ScreenContext(root).touch(UITouchPhase::Began, { 100, 100 });
    // Lifting before the minimum leaves nothing to fire even after a full second.
    ScreenContext(root).touch(UITouchPhase::Ended, { 100, 100 });
    advance(1);
    EXPECT_TRUE(states.empty());
    ScreenContext(root).touch(UITouchPhase::Began, { 100, 100 });
    target->removeGestureRecognizer(r.get());
    // The test drops its own pointer as well, so the press that continues has no recognizer on the
    // view.
    r.reset();
    advance(1);
    ScreenContext(root).touch(UITouchPhase::Ended, { 100, 100 });
    EXPECT_TRUE(states.empty());
}

TEST_F(UIGestures, PanReportsTranslationInTheViewsCoordinates)
{
    auto r = attach<UIPanGestureRecognizer>();
    std::vector<CGPoint> translations;
    r->addAction([&](UIGestureRecognizer& g) {
        translations.push_back(static_cast<UIPanGestureRecognizer&>(g).translationInView(target.get()));
    });
    drag(root, { 100, 100 }, { 100, 180 }, 4);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), S::Began);
    EXPECT_EQ(states.back(), S::Ended);
    // An 80 point drag straight down must end with a translation of (0, 80) in the target's
    // coordinates.
    EXPECT_EQ(translations.back(), (CGPoint { 0, 80 }));

    // A view scaled by two halves the translation it sees.
    translations.clear();
    target->setTransform(CGAffineTransform::makeScale(2, 2));
    drag(root, { 200, 200 }, { 240, 200 }, 4);
    ASSERT_FALSE(translations.empty());
    // A 40 point drag in root's coordinates is 20 in the target scaled by two.
    EXPECT_NEAR(translations.back().x, 20, 1e-9);
}

TEST_F(UIGestures, SwipeMatchesItsDirectionOnly)
{
    struct Case {
        unsigned direction;
        CGPoint to;
        bool fires;
    };
    // Every drag starts at (200, 200): 100 left fires a left swipe but not a right one, 20 left is
    // too short, 100 down fires a down swipe, and 100 left with 100 down is rejected.
    const Case cases[] = {
        { UISwipeGestureRecognizerDirectionLeft, { 100, 200 }, true },
        { UISwipeGestureRecognizerDirectionRight, { 100, 200 }, false },
        { UISwipeGestureRecognizerDirectionLeft, { 180, 200 }, false }, // too short
        { UISwipeGestureRecognizerDirectionDown, { 200, 300 }, true },
        { UISwipeGestureRecognizerDirectionLeft, { 100, 300 }, false }, // diagonal
    };
    for (const auto& c : cases) {
        states.clear();
        // A fresh recognizer each case, removed afterwards, so no earlier direction or state
        // carries over.
        auto r = attach<UISwipeGestureRecognizer>();
        r->setDirection(c.direction);
        drag(root, { 200, 200 }, c.to, 4, 0.1);
        EXPECT_EQ(!states.empty(), c.fires) << c.to.x << "," << c.to.y;
        target->removeGestureRecognizer(r.get());
    }
}

TEST_F(UIGestures, PinchAndRotationFromTwoSyntheticTouches)
{
    auto pinch = attach<UIPinchGestureRecognizer>();
    auto& d = UITouchDispatcher::shared();
    d.dispatch(root, UITouchPhase::Began, std::vector<CGPoint> { { 150, 200 }, { 250, 200 } });
    d.dispatch(root, UITouchPhase::Moved, std::vector<CGPoint> { { 100, 200 }, { 300, 200 } });
    // The fingers start 100 points apart and move to 200 apart, so the scale is 200 / 100 = 2.
    EXPECT_NEAR(pinch->scale(), 2.0, 1e-9);
    d.dispatch(root, UITouchPhase::Ended, std::vector<CGPoint> { { 100, 200 }, { 300, 200 } });
    EXPECT_EQ(states.back(), S::Ended);
    target->removeGestureRecognizer(pinch.get());

    states.clear();
    auto rotation = attach<UIRotationGestureRecognizer>();
    d.dispatch(root, UITouchPhase::Began, std::vector<CGPoint> { { 150, 200 }, { 250, 200 } });
    // The line between the fingers turns from horizontal to vertical, a quarter turn of π/2.
    d.dispatch(root, UITouchPhase::Moved, std::vector<CGPoint> { { 200, 150 }, { 200, 250 } });
    EXPECT_NEAR(rotation->rotation(), M_PI / 2, 1e-9);
    d.dispatch(root, UITouchPhase::Ended, std::vector<CGPoint> { { 200, 150 }, { 200, 250 } });
    // The single move only starts the rotation, so no Changed is reported before Ended.
    EXPECT_EQ(states, (std::vector<S> { S::Began, S::Ended }));
}

TEST_F(UIGestures, ReleasedTargetIsSkipped)
{
    struct Target : UIResponder {
        int hits = 0;
        void fired(UITapGestureRecognizer*) { ++hits; }
    };
    auto r = std::make_shared<UITapGestureRecognizer>();
    auto owner = std::make_shared<Target>();
    // The recognizer gets the owner by shared pointer and a member function to call on
    // recognition.
    r->addTarget(owner, &Target::fired);
    target->addGestureRecognizer(r);
    tap(root, { 100, 100 });
    EXPECT_EQ(owner->hits, 1);
    owner.reset();
    tap(root, { 100, 100 }); // no call, no crash
    // A second later, another tap again finds its target gone.
    advance(1);
    tap(root, { 100, 100 });
}

} // namespace sf::test

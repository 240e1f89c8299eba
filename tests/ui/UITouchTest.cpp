/*
 * Checks how views route touches and keep their hierarchy. Hit tests skip hidden, nearly
 * transparent and non-interactive views, and follow transforms, sibling order and a scrolled
 * bounds origin. Touch phases go to the hit view and up the responder chain, through a controller
 * slot before the superview. There is one first responder at a time, window hooks fire on moves,
 * and subview and sublayer lists refuse cycles and keep their order. Each test starts from a 300
 * by 300 root with a 100-point child at (100,100), so (150,150) lands in the child.
 */
#include "UITestSupport.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UIControl.h"
#include "ui/view/CALayer.h"

namespace sf::test {

namespace {

// Every test gets a new root and child, so re-parenting, transforms or scrolling in one test never
// reach another.
class UITouchDelivery : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<RecordingView>(CGRect { 0, 0, 300, 300 });
        child = std::make_shared<RecordingView>(CGRect { 100, 100, 100, 100 });
        // The child covers (100,100)-(200,200) in root's coordinates, so (150,150) hits the child
        // and (110,110) hits root.
        root->addSubview(child);
    }
    std::shared_ptr<RecordingView> root;
    std::shared_ptr<RecordingView> child;
};

// One way to stop a view from taking touches: a label for SCOPED_TRACE and a function that changes
// the view in place.
struct SkipCase {
    const char* name;
    void (*spoil)(UIView&);
};

} // namespace

TEST_F(UITouchDelivery, HitTestSkipsViewsThatCannotTakeTouches)
{
    // The test expects an alpha of 0.005 to count as too transparent to touch, just like hiding
    // the view or turning interaction off.
    const SkipCase cases[] = {
        { "hidden", [](UIView& v) { v.setHidden(true); } },
        { "nearly transparent", [](UIView& v) { v.setAlpha(0.005); } },
        { "interaction off", [](UIView& v) { v.setUserInteractionEnabled(false); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // New views for each case, so a view spoiled in one case never carries into the next;
        // (20,20) lies inside inner, which spans (10,10)-(60,60).
        auto top = std::make_shared<UIView>(CGRect { 0, 0, 300, 300 });
        auto inner = std::make_shared<UIView>(CGRect { 10, 10, 50, 50 });
        top->addSubview(inner);
        // This first check proves the point reaches inner, so the fall-through to top after
        // spoiling comes from the change alone.
        EXPECT_EQ(top->hitTest({ 20, 20 }, nullptr), inner.get());
        c.spoil(*inner);
        EXPECT_EQ(top->hitTest({ 20, 20 }, nullptr), top.get());
    }
}

TEST_F(UITouchDelivery, HitTestHonoursTransformOrderAndBoundsOrigin)
{
    // Scaled to half about its centre: (100,100)-(200,200) shrinks to (125,125)-(175,175).
    child->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
    // (110,110) is inside the child's frame but outside its scaled area, so root takes it;
    // (130,130) is inside (125,125)-(175,175).
    EXPECT_EQ(root->hitTest({ 110, 110 }, nullptr), root.get());
    EXPECT_EQ(root->hitTest({ 130, 130 }, nullptr), child.get());
    // (150,150) is the scaled child's centre, and it maps back through the transform to the centre
    // (50,50) of its own bounds.
    EXPECT_EQ(child->convertPointFromView({ 150, 150 }, root.get()), (CGPoint { 50, 50 }));

    // The frontmost of two overlapping siblings wins.
    auto front = std::make_shared<UIView>(CGRect { 120, 120, 50, 50 });
    root->addSubview(front);
    // front was added last, so it is on top at (150,150); once child is brought forward it wins
    // instead, so hit testing prefers the later subview.
    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), front.get());
    root->bringSubviewToFront(child.get());
    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), child.get());

    // A scrolled parent (bounds origin) shifts its content up on screen.
    child->setTransform(CGAffineTransformIdentity);
    // The transform is back to identity, so the child covers its full frame again; screen holds
    // root at its origin.
    auto screen = std::make_shared<UIView>(CGRect { 0, 0, 300, 300 });
    screen->addSubview(root);
    root->setBounds({ 0, 50, 300, 300 });
    // With a bounds origin of y 50, root's content at y 110 shows at screen y 60, which is inside
    // the child. The child's origin, at content (100,100), therefore lands at screen (100,50).
    EXPECT_EQ(screen->hitTest({ 150, 60 }, nullptr), child.get());
    EXPECT_EQ(child->convertPointToView({ 0, 0 }, screen.get()), (CGPoint { 100, 50 }));
}

TEST_F(UITouchDelivery, TouchesGoToHitViewAndPassUpTheChainOnlyWhenAsked)
{
    // A drag in 2 steps is expected to give one began, two moved and one ended, all on the hit
    // child; root gets nothing because the child keeps them.
    drag(root, { 150, 150 }, { 160, 160 }, 2);
    EXPECT_EQ(child->log, (std::vector<std::string> { "began", "moved", "moved", "ended" }));
    EXPECT_TRUE(root->log.empty());

    // Cleared so that the next check sees only the tap.
    child->log.clear();
    child->passOn = true;
    tap(root, { 150, 150 });
    // With passOn set, the tap's began and ended reach root, the child's superview.
    EXPECT_EQ(root->log, (std::vector<std::string> { "began", "ended" }));
}

TEST_F(UITouchDelivery, ControllerSlotComesBeforeTheSuperview)
{
    auto controller = std::make_shared<RecordingView>();
    child->passOn = true;
    // Once set, the controller is the next responder, and the passed-on tap's two phases land on
    // it instead of root.
    child->setViewController(controller);
    EXPECT_EQ(child->nextResponder(), controller.get());
    tap(root, { 150, 150 });
    EXPECT_EQ(controller->log.size(), 2u);
    EXPECT_TRUE(root->log.empty());
    // After the test's own reference is released, the chain is expected to skip the controller and
    // go straight to root.
    controller.reset(); // a released controller drops out of the chain
    EXPECT_EQ(child->nextResponder(), root.get());
}

TEST_F(UITouchDelivery, FirstResponderIsSingleAndEndEditingResignsInsideOnly)
{
    // A plain view refuses to become first responder, as the last line checks, so this subclass
    // opts in.
    struct Field : UIView {
        using UIView::UIView;
        bool canBecomeFirstResponder() const override { return true; }
    };
    auto a = std::make_shared<Field>(), b = std::make_shared<Field>();
    child->addSubview(a);
    EXPECT_TRUE(a->becomeFirstResponder());
    // b has no superview yet still takes first responder, and a loses it, so only one responder
    // holds it.
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    // endEditing on child only resigns a first responder inside child's subtree, so b keeps the
    // role.
    EXPECT_TRUE(child->endEditing(true)); // b is not inside child
    EXPECT_TRUE(b->isFirstResponder());
    a->becomeFirstResponder();
    // a sits inside child, which is inside root, so root's endEditing resigns it and no first
    // responder is left.
    root->endEditing(true);
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
    EXPECT_FALSE(std::make_shared<UIView>()->becomeFirstResponder());
}

TEST_F(UITouchDelivery, WindowHooksSeeRemovalFromAnAncestor)
{
    struct Window : UIView {
        using UIView::UIView;
        UIWindow* asWindow() override { return reinterpret_cast<UIWindow*>(this); }
    };
    struct Watcher : UIView {
        int moves = 0;
        bool inWindow = false;
        // Counts every window change and records whether the view has a window after it.
        void didMoveToWindow() override
        {
            ++moves;
            inWindow = window() != nullptr;
        }
    };
    auto window = std::make_shared<Window>();
    auto watcher = std::make_shared<Watcher>();
    child->addSubview(watcher);
    // Joining child while root has no window leaves the window null, so no move is reported.
    EXPECT_EQ(watcher->moves, 0);
    window->addSubview(root);
    EXPECT_TRUE(watcher->inWindow);
    // Removing root, an ancestor, takes the watcher out of the window too: two calls in all, one
    // in and one out.
    root->removeFromSuperview();
    EXPECT_EQ(watcher->moves, 2);
    EXPECT_FALSE(watcher->inWindow);
}

TEST_F(UITouchDelivery, HierarchyRefusesCyclesAndKeepsOrder)
{
    auto grandchild = std::make_shared<UIView>();
    child->addSubview(grandchild);
    // grandchild lies below root, so making root its subview is refused and root keeps no
    // superview.
    grandchild->addSubview(root); // would make a cycle
    EXPECT_EQ(root->superview(), nullptr);
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    // Index 0 puts a behind child, and b goes just above a, so the order is a, b, child.
    root->insertSubview(a, 0);
    root->insertSubviewAbove(b, a.get());
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], a);
    EXPECT_EQ(root->subviews()[1], b);
    b->setTag(7);
    EXPECT_EQ(root->viewWithTag(7), b.get());
    // viewWithTag searches only the current subtree, so b is no longer found once it has left.
    b->removeFromSuperview();
    EXPECT_EQ(root->viewWithTag(7), nullptr);
}

// Passing an element of the list being edited (bring to front by re-adding) moves just that one.
TEST_F(UITouchDelivery, ReaddingAListedSubviewMovesOnlyIt)
{
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>();
    root->addSubview(a);
    root->addSubview(b);
    // The order is child, a, b before this line. Re-adding the element at index 0 must move only
    // child to the end, giving a, b, child, even though the argument points into the list being
    // changed.
    root->addSubview(root->subviews()[0]);
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], a);
    EXPECT_EQ(root->subviews()[1], b);
    EXPECT_EQ(root->subviews()[2], child);

    auto layer = std::make_shared<CALayer>(), other = std::make_shared<CALayer>(), third = std::make_shared<CALayer>();
    layer->addSublayer(other);
    layer->addSublayer(third);
    auto parent = std::make_shared<CALayer>();
    // Moving the first sublayer to another parent takes it out of layer's list, and only it: third
    // stays behind.
    parent->addSublayer(layer->sublayers()[0]);
    ASSERT_EQ(layer->sublayers().size(), 1u);
    EXPECT_EQ(layer->sublayers()[0], third);
    ASSERT_EQ(parent->sublayers().size(), 1u);
    EXPECT_EQ(parent->sublayers()[0], other);
}

} // namespace sf::test

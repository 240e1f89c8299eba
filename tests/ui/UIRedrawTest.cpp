// Partial frames must leave exactly the pixels a full redraw of the same tree would.
#include <functional>

#include "UITestSupport.h"
#include "support/SurfaceDiff.h"

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

namespace {

// Counts its own drawing.
class CountingView : public UIView {
public:
    using UIView::UIView;
    // Incremented on each drawRect, so a test can see whether a frame drew this view.
    int draws { 0 };
    void drawRect(CGContext& context, const CGRect& rect) override
    {
        ++draws;
        context.setFillColor(UIColor::orangeColor());
        // Fills an ellipse in the rect it is asked for, so the picture depends on the rect the
        // renderer passes.
        context.fillEllipseInRect(rect);
    }
};

// A tree with views that partial frames handle with care: a translucent parent with a child
// outside it, a rounded clipping view, a rotated view, a sublayer outside its view, a template
// image and a view counting its draws.
class UIRedraw : public UIFixture {
protected:
    static constexpr CGFloat side = 200;

    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, side, side });
        root->setBackgroundColor(UIColor::whiteColor());

        panel = std::make_shared<UIView>(CGRect { 20, 20, 80, 60 });
        panel->setBackgroundColor(UIColor::blueColor());
        // Translucent, so the panel and everything in it are blended as one group.
        panel->setAlpha(0.6);
        // Reaches outside its translucent parent.
        outside = std::make_shared<UIView>(CGRect { 60, 40, 70, 50 });
        outside->setBackgroundColor(UIColor::redColor());
        label = std::make_shared<UILabel>(CGRect { 4, 4, 60, 20 });
        label->setText("训练 12");
        outside->addSubview(label);
        panel->addSubview(outside);

        clipper = std::make_shared<UIView>(CGRect { 110, 110, 60, 60 });
        clipper->setClipsToBounds(true);
        clipper->layer().setCornerRadius(12);
        clipper->setBackgroundColor(UIColor::yellowColor());
        // Wider than the clipper on both sides, so the clip and the rounded corners cut it.
        auto big = std::make_shared<UIView>(CGRect { -20, 10, 120, 20 });
        big->setBackgroundColor(UIColor(0.5, 0, 0.5));
        clipper->addSubview(big);

        turned = std::make_shared<UIView>(CGRect { 30, 130, 40, 20 });
        turned->setBackgroundColor(UIColor::greenColor());
        turned->setTransform(CGAffineTransform::makeRotation(0.4));

        layered = std::make_shared<UIView>(CGRect { 150, 20, 20, 20 });
        gradient = CAGradientLayer::layer();
        gradient->setColors({ UIColor(0, 1, 1), UIColor(1, 0, 1) });
        gradient->setFrame({ -30, 25, 40, 30 }); // outside its view
        layered->layer().addSublayer(gradient);

        auto shape = UIImage::imageWithSize({ 16, 16 }, 2, [](CGContext& c) {
            c.setFillColor(UIColor::blackColor());
            c.fillEllipseInRect({ 2, 2, 12, 12 });
        });
        icon = std::make_shared<UIImageView>(CGRect { 170, 170, 16, 16 });
        // As a template the icon is drawn in the tint it inherits, so a tint change on root must
        // redraw it.
        icon->setImage(shape->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate));

        // Left alone by most changes; its draw count shows whether damage elsewhere redrew it.
        still = std::make_shared<CountingView>(CGRect { 185, 5, 10, 10 });

        // Added in this order, so later views draw over earlier ones.
        for (const auto& view : std::vector<std::shared_ptr<UIView>> { panel, clipper, turned, layered, icon, still })
            root->addSubview(view);
    }

    // Draws the changes on the partial renderer, everything on the full one; the pixels must agree.
    void expectSameAsFullRedraw(const std::string& step)
    {
        // The partial renderer draws only what changed since its own last frame; the full one
        // draws everything each call and is the reference.
        partial.renderIfNeeded(*root);
        full.render(*root);
        SurfaceDiff diff = SurfaceDiff::between(partial.surface(), full.surface());
        EXPECT_EQ(diff.differing, 0) << step << ": " << diff.where();
    }

    double damagedShare() const
    {
        // Damaged pixel area over the whole surface: at scale 2 the 200 point side is 400 pixels,
        // so the denominator is 160000.
        return double(partial.lastDamage().area()) / double((side * 2) * (side * 2));
    }

    std::shared_ptr<UIView> root, panel, outside, clipper, turned, layered;
    std::shared_ptr<UILabel> label;
    std::shared_ptr<UIImageView> icon;
    std::shared_ptr<CAGradientLayer> gradient;
    std::shared_ptr<CountingView> still;
    UIRenderer partial { { side, side }, 2 };
    UIRenderer full { { side, side }, 2 };
};

} // namespace

TEST_F(UIRedraw, EveryKindOfChangeLeavesTheSamePixelsAsAFullRedraw)
{
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // Steps run in order on one tree, each building on the last; the first changes nothing, so the
    // initial frame is compared as well.
    const Step steps[] = {
        { "first frame", [] {} },
        { "move a translucent parent", [&] { panel->setFrame({ 26, 31, 80, 60 }); } },
        { "child background", [&] { outside->setBackgroundColor(UIColor::darkGrayColor()); } },
        { "label text", [&] { label->setText("跳绳 120 次"); } },
        { "label colour", [&] { label->setTextColor(UIColor::whiteColor()); } },
        { "hide a turned view", [&] { turned->setHidden(true); } },
        { "show and turn it", [&] { turned->setHidden(false); turned->setTransform(CGAffineTransform::makeRotation(-0.9)); } },
        { "parent alpha", [&] { panel->setAlpha(0.3); } },
        { "remove a child", [&] { outside->removeFromSuperview(); } },
        { "add it to a clipping view", [&] { clipper->addSubview(outside); } },
        { "scroll the clipping view", [&] { clipper->setBounds({ { 15, 12 }, { 60, 60 } }); } },
        { "move a sublayer", [&] { gradient->setFrame({ -10, -15, 30, 30 }); } },
        { "corner radius", [&] { clipper->layer().setCornerRadius(25); } },
        { "tint", [&] { root->setTintColor(UIColor::redColor()); } },
        { "image", [&] { icon->setImage(nullptr); } },
        { "reorder", [&] { root->sendSubviewToBack(clipper.get()); } },
        { "fractional frame", [&] { turned->setFrame({ 33.3, 121.7, 41.1, 19.9 }); } },
        { "part of a view", [&] { still->setNeedsDisplayInRect({ 0, 0, 3, 3 }); } },
        { "root background", [&] { root->setBackgroundColor(UIColor::lightGrayColor()); } },
    };
    for (const Step& step : steps) {
        step.change();
        expectSameAsFullRedraw(step.name);
    }
}

TEST_F(UIRedraw, AnimationFramesMatchAndEndWithTheModelValues)
{
    expectSameAsFullRedraw("first frame");
    // Both changes run over 0.5 seconds; seven ticks of 0.09 reach 0.63, past the end, so the last
    // frames must show the model values.
    UIView::animateWithDuration(0.5, [&] {
        panel->setFrame({ 90, 100, 80, 60 });
        turned->setAlpha(0.2);
    });
    for (int i = 0; i < 7; ++i) {
        advance(0.09);
        expectSameAsFullRedraw("frame " + std::to_string(i));
    }
    EXPECT_FALSE(partial.renderIfNeeded(*root)) << "nothing moves after the end";
}

TEST_F(UIRedraw, ChildrenOutsideATranslucentParentDrawAtItsAlpha)
{
    partial.renderIfNeeded(*root);
    // Red at 0.6 over white, outside the blue parent's box (which ends at x = 100).
    UIColor seen = partial.colorAt({ 120, 100 });
    // Green and blue come to 0.6 × 0 + 0.4 × 1 = 0.4 while red stays 1, so the child outside the
    // panel is faded by the parent's alpha.
    EXPECT_NEAR(seen.red(), 1, 0.01);
    EXPECT_NEAR(seen.green(), 0.4, 0.01);
    EXPECT_NEAR(seen.blue(), 0.4, 0.01);
    // Where the child covers the parent, the child is drawn above it inside one group.
    EXPECT_NEAR(partial.colorAt({ 90, 70 }).green(), 0.4, 0.01);
}

TEST_F(UIRedraw, AMarkRedrawsOnlyItsRectangleAndLeavesStillViewsAlone)
{
    partial.renderIfNeeded(*root);
    int drawn = still->draws;
    label->setText("另一段文字");
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    // The label's damage does not reach the still view in the far corner, so it is not drawn
    // again.
    EXPECT_EQ(still->draws, drawn);
    // The label is 60 x 20 points of a 200 x 200 window.
    EXPECT_LT(damagedShare(), 0.04);
    EXPECT_FALSE(partial.renderIfNeeded(*root));
    // A call that drew nothing leaves empty damage.
    EXPECT_TRUE(partial.lastDamage().isEmpty());

    still->setNeedsDisplay();
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    EXPECT_EQ(still->draws, drawn + 1);
    // Its 10 x 10 point area is 20 x 20 = 400 of 160000 pixels, 0.25%, under the 1% bound.
    EXPECT_LT(damagedShare(), 0.01);
}

TEST_F(UIRedraw, AScreenshotBetweenFramesTakesNothingFromTheNextFrame)
{
    partial.renderIfNeeded(*root);
    panel->setFrame({ 40, 60, 80, 60 });
    label->setText("截图之间");
    // A separate renderer draws the tree between the window's frames, as a screenshot would.
    UIRenderer screenshot({ side, side }, 2);
    screenshot.render(*root);
    // The window's renderer must still see both changes made before the screenshot and end up
    // equal to it.
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    SurfaceDiff diff = SurfaceDiff::between(partial.surface(), screenshot.surface());
    EXPECT_EQ(diff.differing, 0) << diff.where();

    // Later screenshots leave the window's marks alone as well.
    screenshot.render(*root);
    label->setText("再一次");
    screenshot.render(*root);
    // Two more screenshots, one after a new text, must not use up the mark the window's renderer
    // needs.
    EXPECT_TRUE(partial.renderIfNeeded(*root)) << "the window's renderer still sees the change";
}

TEST_F(UIRedraw, MovingAViewDamagesWhereItWasAndWhereItIs)
{
    partial.renderIfNeeded(*root);
    // Moves the still view from the top right corner to the bottom left one.
    still->setFrame({ 5, 185, 10, 10 });
    partial.renderIfNeeded(*root);
    const auto& rects = partial.lastDamage().rects();
    ASSERT_EQ(rects.size(), 2u) << "two far apart rectangles stay apart";
    // The old place shows the root's white again and the new one shows the orange ellipse at its
    // centre.
    EXPECT_EQ(partial.colorAt({ 190, 10 }), UIColor::whiteColor());
    EXPECT_EQ(partial.colorAt({ 10, 190 }), UIColor::orangeColor());
}

} // namespace sf::test

namespace sf::test {

namespace {

// A slanted polyline across the whole view.
class SlantView : public UIView {
public:
    using UIView::UIView;
    // A 1 point stroke through fractional coordinates, so its edges are antialiased along its
    // whole length.
    void drawRect(CGContext& context, const CGRect&) override
    {
        context.setLineWidth(1);
        context.beginPath();
        context.moveTo({ 5, 5 });
        context.addLineTo({ 190, 37.3 });
        context.addLineTo({ 100, 150 });
        context.setStrokeColor(UIColor(0.95, 0.45, 0.4));
        context.strokePath();
    }
};

// Rules and bands filled as rectangles that start and end between pixels, as a chart's grid.
class RulesView : public UIView {
public:
    using UIView::UIView;
    void drawRect(CGContext& context, const CGRect&) override
    {
        context.setFillColor(UIColor(0.9, 0.9, 0.9));
        for (int i = 0; i < 12; ++i)
            context.fillRect({ 3 + i * 0.37, 6 + i * 13.3, 180.6, 0.5 });
        context.setFillColor(UIColor(0.98, 0.98, 0.98));
        // Bands start at 1.5, 38.5, 75.5, 112.5 and 149.5, each 37 wide, so neighbours meet at
        // fractional edges.
        for (int i = 0; i < 5; ++i)
            context.fillRect({ 37.0 * i + 1.5, 20, 37, 100.3 });
    }
};

} // namespace

TEST_F(UIFixture, RectanglesBetweenPixelsCutByPartialFramesKeepTheirShadingAtAnyScale)
{
    // Non-integer scales shift where point edges land inside pixels.
    for (double scale : { 2.0, 1.55, 1.1 }) {
        auto root = std::make_shared<UIView>(CGRect { 0, 0, 200, 200 });
        root->setBackgroundColor(UIColor::whiteColor());
        root->addSubview(std::make_shared<RulesView>(CGRect { 0, 0, 200, 200 }));
        auto mover = std::make_shared<UIView>(CGRect { 185, 5, 10, 10 });
        mover->setBackgroundColor(UIColor::redColor());
        root->addSubview(mover);
        UIRenderer partial({ 200, 200 }, scale);
        partial.renderIfNeeded(*root);
        // Small damage that cuts the rules and bands at every fraction of a pixel.
        for (int i = 0; i < 40; ++i) {
            // Each step moves a 3.3 x 7.7 view by (4.7, 4.1) points, so damage edges land at many
            // different fractions; step 1 sits at (9.7, 7.1).
            mover->setFrame({ 5.0 + i * 4.7, 3 + i * 4.1, 3.3, 7.7 });
            partial.renderIfNeeded(*root);
            // A new full renderer each step, so the reference never depends on an earlier frame.
            UIRenderer full({ 200, 200 }, scale);
            full.render(*root);
            SurfaceDiff diff = SurfaceDiff::between(partial.surface(), full.surface());
            EXPECT_EQ(diff.differing, 0) << "scale " << scale << ", step " << i << ": " << diff.where();
        }
    }
}

TEST_F(UIRedraw, AStrokeCutByAPartialFrameKeepsItsAntialiasing)
{
    // Added last, so the line draws over every other view.
    root->addSubview(std::make_shared<SlantView>(CGRect { 0, 0, side, side }));
    expectSameAsFullRedraw("first frame");
    // Small moves whose damage cuts through the line.
    for (int i = 0; i < 4; ++i) {
        // Each step moves the still view by 30 and 9.3 points; its old and new places are damaged
        // where they cross the line.
        still->setFrame({ 40.0 + i * 30, 8 + i * 9.3, 10, 10 });
        expectSameAsFullRedraw("move " + std::to_string(i));
    }
}

} // namespace sf::test

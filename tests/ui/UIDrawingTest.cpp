/*
 * Drawing checks on a 100 by 100 point root with a white background. Each case adds views, layers
 * or images, renders them, and reads colours back at chosen points to check clipping, alpha,
 * borders, transforms, hidden views, text bounds, gradients, image decoding and template tinting.
 * The UIDrawing fixture makes a new root and a renderer at scale 2 for each test, and tests that
 * render twice reuse that renderer after changing the tree. UIImageFit checks the rectangle
 * arithmetic of content modes without drawing. UIAssets loads each listed artwork name and expects
 * its drawing to leave at least one opaque pixel.
 */
#include "UITestSupport.h"

#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

namespace {

// Fixture for the drawing tests; root and renderer are made anew for each test, so no test sees
// another's tree or pixels.
class UIDrawing : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root = std::make_shared<UIView>(CGRect { 0, 0, 100, 100 });
        root->setBackgroundColor(UIColor::whiteColor());
    }
    std::shared_ptr<UIView> root;
    // Same size in points as root, at scale 2.
    UIRenderer renderer { { 100, 100 }, 2 };
};

} // namespace

TEST_F(UIDrawing, BackgroundsNestAndRoundedCornersClip)
{
    auto box = std::make_shared<UIView>(CGRect { 20, 20, 40, 40 });
    box->setBackgroundColor(UIColor::redColor());
    box->layer().setCornerRadius(20); // a circle
    // Masking clips the blue child to the circle; without it the inner square would also fill the
    // corner at (21, 21).
    box->layer().setMasksToBounds(true);
    auto inner = std::make_shared<UIView>(CGRect { 0, 0, 40, 40 });
    inner->setBackgroundColor(UIColor::blueColor());
    box->addSubview(inner);
    root->addSubview(box);
    renderer.render(*root);
    // (40, 40) is the circle's centre, where the blue child shows.
    EXPECT_EQ(renderer.colorAt({ 40, 40 }), UIColor::blueColor());
    EXPECT_EQ(renderer.colorAt({ 21, 21 }), UIColor::whiteColor()); // clipped corner
    EXPECT_EQ(renderer.colorAt({ 70, 70 }), UIColor::whiteColor());
}

TEST_F(UIDrawing, AlphaBorderTransformAndHidden)
{
    auto box = std::make_shared<UIView>(CGRect { 0, 0, 50, 50 });
    box->setBackgroundColor(UIColor::blackColor());
    box->setAlpha(0.5);
    box->layer().setBorderWidth(4);
    box->layer().setBorderColor(UIColor::greenColor());
    root->addSubview(box);
    renderer.render(*root);
    UIColor mid = renderer.colorAt({ 25, 25 });
    // Black at alpha 0.5 over white gives 0.5 × 0 + 0.5 × 1 = 0.5 in each channel; red is read as
    // the sample.
    EXPECT_NEAR(mid.red(), 0.5, 0.02);
    // (1, 25) lies inside the 4 point border; green at 0.5 over white keeps green at 0.5 × 1 + 0.5
    // × 1 = 1, so the border shows at the same alpha.
    EXPECT_GT(renderer.colorAt({ 1, 25 }).green(), 0.9);

    // A (50, 50) translation moves the box into the lower right quarter, leaving (25, 25) white
    // and putting the grey at (75, 75).
    box->setTransform(CGAffineTransform::makeTranslation(50, 50));
    renderer.render(*root);
    EXPECT_EQ(renderer.colorAt({ 25, 25 }), UIColor::whiteColor());
    EXPECT_NEAR(renderer.colorAt({ 75, 75 }).red(), 0.5, 0.02);
    // A hidden view draws nothing, not even at zero alpha, so the white root shows through.
    box->setHidden(true);
    renderer.render(*root);
    EXPECT_EQ(renderer.colorAt({ 75, 75 }), UIColor::whiteColor());
}

TEST_F(UIDrawing, BrokenGeometryAndTextDrawNothingButSpoilNothing)
{
    // A NaN origin gives a frame that cannot be placed; it sits beside a label with malformed text
    // and a good view after both.
    auto bad = std::make_shared<UIView>(CGRect { NAN, 0, 10, 10 });
    bad->setBackgroundColor(UIColor::redColor());
    auto label = std::make_shared<UILabel>(CGRect { 0, 0, 50, 20 });
    label->setText("\xff\xfe bad \xc3");
    auto good = std::make_shared<UIView>(CGRect { 60, 60, 10, 10 });
    good->setBackgroundColor(UIColor::blueColor());
    root->addSubview(bad);
    root->addSubview(label);
    root->addSubview(good);
    renderer.render(*root);
    // The view added after the broken ones still draws, so neither stops the drawing pass.
    EXPECT_EQ(renderer.colorAt({ 65, 65 }), UIColor::blueColor());
    // The NaN frame would otherwise span (5, 5) in y, yet must not claim the point; hit testing
    // lands on root.
    EXPECT_EQ(root->hitTest({ 5, 5 }, nullptr), root.get());
}

TEST_F(UIDrawing, RendersOnlyWhenMarkedOrAnimating)
{
    // Nothing has been drawn yet, so the first call draws; the second finds nothing marked and
    // returns false.
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    EXPECT_FALSE(renderer.renderIfNeeded(*root));
    root->setTag(5); // not visual
    EXPECT_FALSE(renderer.renderIfNeeded(*root));
    auto child = std::make_shared<UIView>(CGRect { 0, 0, 10, 10 });
    root->addSubview(child);
    // Adding a subview marks the tree for drawing.
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    child->setBackgroundColor(UIColor::redColor());
    child->setBackgroundColor(UIColor::redColor());
    // Setting the same colour twice still needs only one frame; the call after it finds nothing to
    // draw.
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    EXPECT_FALSE(renderer.renderIfNeeded(*root));

    // While the animation runs, each call after advance draws a frame without any new mark.
    UIView::animateWithDuration(0.5, [&] { child->setAlpha(0); });
    advance(0.1);
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    advance(0.1);
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    // 0.1 + 0.1 + 0.5 passes the 0.5 second duration, so this frame shows the end value.
    advance(0.5);
    EXPECT_TRUE(renderer.renderIfNeeded(*root)); // the final frame
    EXPECT_FALSE(renderer.renderIfNeeded(*root));
    // Six calls returned true: the first frame, the added child, the colour and three animation
    // frames; calls that returned false add nothing.
    EXPECT_EQ(renderer.frameCount(), 6);
}

TEST_F(UIDrawing, LabelInkStaysInsideTheMeasuredBox)
{
    auto label = std::make_shared<UILabel>(CGRect { 0, 0, 100, 100 });
    label->setText("训练");
    label->setFont(UIFont::systemFontOfSize(20));
    label->setTextAlignment(NSTextAlignment::Center);
    root->addSubview(label);
    renderer.render(*root);
    // sizeThatFits with an empty size gives the text's own size; centred in a 100 x 100 label, the
    // measured box is centred on (50, 50).
    CGSize size = label->sizeThatFits({});
    CGRect box { 50 - size.width / 2, 50 - size.height / 2, size.width, size.height };
    int inkInside = 0, inkOutside = 0;
    // Samples the centre of each half-point cell across the whole root.
    for (double y = 0.25; y < 100; y += 0.5) {
        for (double x = 0.25; x < 100; x += 0.5) {
            // Any sample with red below 0.5 counts as ink.
            bool ink = renderer.colorAt({ x, y }).red() < 0.5;
            if (ink)
                (box.insetBy(-1, -1).contains({ x, y }) ? inkInside : inkOutside)++;
        }
    }
    // More than 20 ink samples inside the measured box grown by one point and none outside: the
    // drawn text must not spill past what measuring reports.
    EXPECT_GT(inkInside, 20);
    EXPECT_EQ(inkOutside, 0);
}

TEST_F(UIDrawing, GradientLayerRunsBetweenItsPoints)
{
    auto gradient = CAGradientLayer::layer();
    gradient->setFrame({ 0, 0, 100, 100 });
    gradient->setColors({ UIColor::blackColor(), UIColor::whiteColor() });
    // Start (0, 0.5) and end (1, 0.5) are in unit coordinates of the layer, so the gradient runs
    // left to right and colour depends on x only.
    gradient->setStartPoint({ 0, 0.5 });
    gradient->setEndPoint({ 1, 0.5 });
    root->layer().addSublayer(gradient);
    renderer.render(*root);
    EXPECT_LT(renderer.colorAt({ 2, 50 }).red(), 0.1);
    // At x = 50, half way, red is near 0.5; (50, 5) checks that the same value holds at another y.
    EXPECT_NEAR(renderer.colorAt({ 50, 50 }).red(), 0.5, 0.03);
    EXPECT_NEAR(renderer.colorAt({ 50, 5 }).red(), 0.5, 0.03);
}

TEST_F(UIDrawing, ImagesFromAssetsDataAndTemplates)
{
    // An unknown name and a name with a parent-directory component both give null.
    EXPECT_EQ(UIImage::imageNamed("no_such_picture"), nullptr);
    EXPECT_EQ(UIImage::imageNamed("../etc/passwd"), nullptr);
    auto back = UIImage::imageNamed("return");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), "return");
    EXPECT_GT(back->size().width, 0);

    // Empty data and short truncated byte sequences; each must give null rather than an image.
    const std::vector<std::vector<std::uint8_t>> junk = {
        {},
        { 0x89, 'P', 'N', 'G' },
        { 0xFF, 0xD8, 0xFF, 0x00 },
        { '<', 's', 'v', 'g' },
    };
    for (const auto& bytes : junk)
        EXPECT_EQ(UIImage::imageWithData(bytes), nullptr);

    // A 4 x 4 red image at scale 1 serves as a known source for the encode and decode round trips.
    auto red = UIImage::imageWithSize({ 4, 4 }, 1, [](CGContext& c) {
        c.setFillColor(UIColor::redColor());
        c.fillRect({ 0, 0, 4, 4 });
    });
    // The PNG round trip must keep the exact colour.
    auto again = UIImage::imageWithData(red->pngData());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->pixelAt({ 1, 1 }), UIColor::redColor());
    // JPEG at quality 0.9 may change colours, so only red above 0.9 is required.
    auto jpeg = UIImage::imageWithData(red->jpegData(0.9));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_GT(jpeg->pixelAt({ 2, 2 }).red(), 0.9);

    auto view = std::make_shared<UIImageView>(CGRect { 0, 0, 100, 100 });
    // As a template the image's own colours are ignored and the tint fills its opaque shape, so
    // blue appears at the centre.
    view->setImage(red->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate));
    view->setTintColor(UIColor::blueColor());
    root->addSubview(view);
    renderer.render(*root);
    EXPECT_EQ(renderer.colorAt({ 50, 50 }), UIColor::blueColor());
}

TEST(UIImageFit, ContentModesPlaceTheImage)
{
    CGRect bounds { 0, 0, 100, 50 };
    // A 20 x 20 image in 100 x 50 bounds: fit scales by min(100/20, 50/20) = 2.5 to 50 x 50 and
    // centres it at x = (100 − 50) / 2 = 25.
    EXPECT_EQ(UIImageView::imageRect({ 20, 20 }, bounds, UIViewContentMode::ScaleAspectFit), (CGRect { 25, 0, 50, 50 }));
    // Fill scales by max(5, 2.5) = 5 to 100 x 100 and centres it at y = (50 − 100) / 2 = −25.
    EXPECT_EQ(UIImageView::imageRect({ 20, 20 }, bounds, UIViewContentMode::ScaleAspectFill), (CGRect { 0, -25, 100, 100 }));
    // Center keeps 20 x 20 and places it at ((100 − 20) / 2, (50 − 20) / 2) = (40, 15).
    EXPECT_EQ(UIImageView::imageRect({ 20, 20 }, bounds, UIViewContentMode::Center), (CGRect { 40, 15, 20, 20 }));
    EXPECT_EQ(UIImageView::imageRect({ 20, 20 }, bounds, UIViewContentMode::ScaleToFill), bounds);
    // An image of zero width gives the empty rect.
    EXPECT_EQ(UIImageView::imageRect({ 0, 20 }, bounds, UIViewContentMode::ScaleAspectFit), CGRect {});
}

} // namespace sf::test

namespace sf::test {

TEST(UIAssets, EveryArtworkFileLoadsAndDraws)
{
    const char* names[] = { "return", "icon_成长_默认", "icon_训练_默认", "icon_圈子_默认", "icon_更多_默认", "pic_logo",
        "img_logo_font", "icon_user", "icon_password", "pelmora", "qq", "wechat", "website", "选择-white.png" };
    for (const char* name : names) {
        auto image = UIImage::imageNamed(name);
        ASSERT_NE(image, nullptr) << name;
        // Each image is drawn at its own size and scale 1 into a fresh transparent image.
        auto drawn = UIImage::imageWithSize(image->size(), 1, [&](CGContext& c) {
            image->drawInRect(c, { 0, 0, image->size().width, image->size().height });
        });
        bool ink = false;
        // Scans pixel centres and stops at the first sample with alpha above 0.5; an image that
        // leaves none fails with its name.
        for (double y = 0.5; y < image->size().height && !ink; y += 1)
            for (double x = 0.5; x < image->size().width && !ink; x += 1)
                ink = drawn->pixelAt({ x, y }).alpha() > 0.5;
        EXPECT_TRUE(ink) << name;
    }
}

} // namespace sf::test

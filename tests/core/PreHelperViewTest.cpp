/*
 * Exercises the PreHelper colour, measuring, animation and form helpers, and the UIView gesture
 * helper. The colour tests parse hex text into channels and build one-pixel images and gradient
 * layers. The measuring tests compare results against UIFont::measure. The animation tests step a
 * manual clock and compare presentation values with model values. The form test picks the first
 * view that still needs filling in.
 */
#include <gtest/gtest.h>

#include "CommonProject/Src/Helper/PreHelper+Forms.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "foundation/RunLoop.h"
#include "support/ManualClock.h"
#include "ui/controls/UILabel.h"
#include "ui/images/UIImage.h"
#include "ui/input/UITextField.h"
#include "ui/text/UIFont.h"
#include "ui/view/CALayer.h"

using namespace sf;

using ManualClock = ManualClockTest;

TEST(PreHelperColour, HexTextsAndTheirFailures)
{
    // Each two-digit hex pair divided by 255 gives one channel, with alpha 1.
    UIColor accent = UIColor::colorWithRed(0x43 / 255.0f, 0xd8 / 255.0f, 0xde / 255.0f, 1);
    // An optional 0x or 0X prefix, then an optional '#', are accepted, and surrounding whitespace
    // is trimmed.
    for (const char* text : { "43d8de", "#43D8DE", "0X43d8de", "0x43d8de", "  43d8de\n", " #43d8de\t", "0X#43d8de" })
        EXPECT_EQ(PreHelper::colorWithHexString(text), accent) << text;
    // Exactly six digits are required after the prefixes. Fewer, more, an empty text or '#' placed
    // before 0X all give clearColor.
    for (const char* text : { "43d8d", "#43d8de0", "", "#0X43d8de", "#43d8", "43d8de43" })
        EXPECT_EQ(PreHelper::colorWithHexString(text), UIColor::clearColor()) << text;
    // A pair reads as far as its hex digits go.
    EXPECT_EQ(PreHelper::colorWithHexString("4G0000"), UIColor::colorWithRed(4 / 255.0f, 0, 0, 1));
    // A pair that starts with a non-hex character reads as 0, while "4G" keeps its leading 4.
    EXPECT_EQ(PreHelper::colorWithHexString("G40000"), UIColor::colorWithRed(0, 0, 0, 1));
}

TEST(PreHelperColour, ImageFromColourIsOnePixelOfIt)
{
    // The image is one point at scale 1, so it has a single pixel, sampled at its centre. Each
    // channel may differ from the input by one step out of 255.
    auto image = PreHelper::imageFromColor(UIColor::colorWithRed(67 / 255.0, 216 / 255.0, 222 / 255.0, 1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size().width, 1);
    EXPECT_EQ(image->size().height, 1);
    EXPECT_EQ(image->scale(), 1);
    UIColor pixel = image->pixelAt({ 0.5, 0.5 });
    EXPECT_NEAR(pixel.red() * 255, 67, 1);
    EXPECT_NEAR(pixel.green() * 255, 216, 1);
}

TEST(PreHelperColour, GradientDirections)
{
    struct Case {
        int direction;
        CGPoint start;
        CGPoint end;
    };
    // Direction 0 runs left to right along the middle, 1 runs top to bottom, and 2 runs from
    // bottom-left to top-right. Any other number, such as 7, keeps a fresh layer's default points.
    const Case cases[] = { { 0, { 0, 0.5 }, { 1, 0.5 } }, { 1, { 0.5, 0 }, { 0.5, 1 } }, { 2, { 0, 1 }, { 1, 0 } },
        { 7, CAGradientLayer().startPoint(), CAGradientLayer().endPoint() } };
    for (const auto& c : cases) {
        auto layer = PreHelper::gradientLayerWithColors({ UIColor::redColor(), UIColor::blueColor() }, { 0, 1 }, c.direction);
        EXPECT_EQ(layer->startPoint().x, c.start.x) << c.direction;
        EXPECT_EQ(layer->startPoint().y, c.start.y) << c.direction;
        EXPECT_EQ(layer->endPoint().x, c.end.x) << c.direction;
        EXPECT_EQ(layer->endPoint().y, c.end.y) << c.direction;
        EXPECT_EQ(layer->colors().size(), 2u);
    }
}

TEST(PreHelperMeasure, WidthAndHeightAgreeWithTheFont)
{
    std::string text = "训练计划";
    CGSize one = PreHelper::CalculationLbWidthSizefor(text, 14, 0, 375);
    // The width matches what UIFont::measure gives for a 14-point system font in a 375 by 2000
    // box.
    EXPECT_EQ(one.width, UIFont::measure(text, UIFont::systemFontOfSize(14), { 375, 2000 }, true).width);
    EXPECT_GT(one.width, 40);
    EXPECT_LT(one.width, 70);
    // The number of lines changes nothing.
    EXPECT_EQ(PreHelper::CalculationLbWidthSizefor(text, 14, 3, 375).width, one.width);

    std::string paragraph(40, 'x');
    paragraph += " ";
    paragraph += std::string(40, 'y');
    // Each 40-character run has no break point and is measured against a 120-point width. A height
    // above twice one line means at least three lines.
    CGSize wrapped = PreHelper::CalculationLbHeightSizefor(paragraph, UIFont::systemFontOfSize(14), 120);
    CGSize single = PreHelper::CalculationLbHeightSizefor("x", UIFont::systemFontOfSize(14), 120);
    EXPECT_GT(wrapped.height, 2 * single.height);
}

class PreHelperAnimation : public ManualClock { };

TEST_F(PreHelperAnimation, MoveVerticallyKeepsXAndSize)
{
    auto view = std::make_shared<UIView>(CGRect { 10, 20, 100, 50 });
    // The model frame moves at once and only y changes. The presentation frame catches up over the
    // animation: it is midway at 0.25 s and done by 0.55 s.
    PreHelper::MoveToCurrBtAmin(view, 300, "V");
    EXPECT_EQ(view->frame().origin.x, 10);
    EXPECT_EQ(view->frame().origin.y, 300);
    EXPECT_EQ(view->frame().size.width, 100);
    EXPECT_EQ(view->frame().size.height, 50);
    RunLoop::main().advance(0.25);
    EXPECT_GT(view->presentation().frame.origin.y, 20);
    EXPECT_LT(view->presentation().frame.origin.y, 300);
    RunLoop::main().advance(0.3);
    EXPECT_EQ(view->presentation().frame.origin.y, 300);

    // "H" moves x instead, and any other direction text, such as "X", leaves the frame as it was.
    PreHelper::MoveToCurrBtAmin(view, 0, "H");
    EXPECT_EQ(view->frame().origin.x, 0);
    PreHelper::MoveToCurrBtAmin(view, 99, "X");
    EXPECT_EQ(view->frame().origin.x, 0);
    EXPECT_EQ(view->frame().origin.y, 300);
}

TEST_F(PreHelperAnimation, ShakeEndsAtRest)
{
    auto view = std::make_shared<UIView>(CGRect { 0, 0, 100, 30 });
    // The shake runs on the presentation transform only. After 1.1 s both transforms are identity
    // and no animation remains.
    PreHelper::shakeViewHorizontal(view);
    RunLoop::main().advance(0.1);
    EXPECT_NE(view->presentation().transform.tx, 0);
    RunLoop::main().advance(1.0);
    EXPECT_TRUE(view->transform().isIdentity());
    EXPECT_TRUE(view->presentation().transform.isIdentity());
    EXPECT_FALSE(view->hasAnimations());
}

TEST_F(PreHelperAnimation, ShakingAReleasedViewIsHarmless)
{
    // The helper is handed the only strong reference, which is then dropped. The clock must then
    // step past the whole shake without failing.
    auto view = std::make_shared<UIView>(CGRect { 0, 0, 100, 30 });
    PreHelper::shakeViewHorizontal(view);
    view.reset();
    RunLoop::main().advance(1.0);
}

namespace {
// A shared-pointer target whose member function the gesture helper calls; taps counts the calls.
struct TapTarget : std::enable_shared_from_this<TapTarget> {
    int taps { 0 };
    void tapped(UIGestureRecognizer*) { ++taps; }
};
} // namespace

TEST(ViewCategory, NumberedGestureTypesGoOntoTheArgumentView)
{
    auto target = std::make_shared<TapTarget>();
    struct Case {
        int type;
        const char* className;
    };
    // Type numbers 0 to 5 choose the recognizer class, and 7 adds none.
    const Case cases[] = { { 0, "UITapGestureRecognizer" }, { 1, "UILongPressGestureRecognizer" },
        { 2, "UIPanGestureRecognizer" }, { 3, "UISwipeGestureRecognizer" },
        { 4, "UIPinchGestureRecognizer" }, { 5, "UIRotationGestureRecognizer" },
        { 7, nullptr } };
    for (const auto& c : cases) {
        auto view = std::make_shared<UIView>(CGRect { 0, 0, 50, 50 });
        UIViewHelper::addGestureRecognizer(c.type, view, &TapTarget::tapped, target);
        if (!c.className) {
            EXPECT_TRUE(view->gestureRecognizers().empty());
            continue;
        }
        ASSERT_EQ(view->gestureRecognizers().size(), 1u) << c.type;
        EXPECT_EQ(view->gestureRecognizers()[0]->className(), c.className);
    }
    auto view = std::make_shared<UIView>(CGRect { 0, 0, 50, 50 });
    // A tap recognizer is set for one tap with one touch, a swipe for the left direction, and a
    // long press for 0.5 s.
    UIViewHelper::addGestureRecognizer(0, view, &TapTarget::tapped, target);
    auto* tap = dynamic_cast<UITapGestureRecognizer*>(view->gestureRecognizers()[0].get());
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->numberOfTapsRequired(), 1);
    EXPECT_EQ(tap->numberOfTouchesRequired(), 1);
    auto swipeView = std::make_shared<UIView>();
    UIViewHelper::addGestureRecognizer(3, swipeView, &TapTarget::tapped, target);
    auto* swipe = dynamic_cast<UISwipeGestureRecognizer*>(swipeView->gestureRecognizers()[0].get());
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->direction(), UISwipeGestureRecognizerDirectionLeft);
    auto pressView = std::make_shared<UIView>();
    UIViewHelper::addGestureRecognizer(1, pressView, &TapTarget::tapped, target);
    auto* press = dynamic_cast<UILongPressGestureRecognizer*>(pressView->gestureRecognizers()[0].get());
    ASSERT_TRUE(press);
    EXPECT_EQ(press->minimumPressDuration(), 0.5);
}

TEST(PreHelperForm, FirstEmptyOrForeignFieldIsReturned)
{
    auto label = std::make_shared<UILabel>();
    label->setText("姓名");
    auto emptyField = std::make_shared<UITextField>();
    auto filledField = std::make_shared<UITextField>();
    filledField->setText("  ");
    auto plain = std::make_shared<UIView>();

    // Returns the first view that is a text field with empty text, a label with no text, or
    // neither kind. Text made of spaces counts as filled. An empty list, or a list where none is
    // found, gives nullptr.
    EXPECT_EQ(PreHelper::IsParametersNill({ label, emptyField, plain }), emptyField);
    EXPECT_EQ(PreHelper::IsParametersNill({ label, filledField }), nullptr);
    EXPECT_EQ(PreHelper::IsParametersNill({ label, plain, emptyField }), plain);
    EXPECT_EQ(PreHelper::IsParametersNill({ std::make_shared<UILabel>() }) != nullptr, true);
    EXPECT_EQ(PreHelper::IsParametersNill({}), nullptr);
}

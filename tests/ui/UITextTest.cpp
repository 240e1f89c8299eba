/*
 * Checks text measurement and layout: UIFont::measure sizes a string in a font, optionally
 * wrapping within a limit, and font names resolve with a fallback for unknown families. UILabel
 * reports truncation and fitted sizes that follow its line count. AttributedString keeps its runs
 * inside the text and counts characters, not bytes.
 */
#include "UITestSupport.h"

#include <cmath>

#include "ui/controls/UILabel.h"
#include "ui/text/UIFont.h"

namespace sf::test {

TEST(UIText, MeasureGrowsWithTextAndWrapsAtTheLimit)
{
    UIFont font = UIFont::systemFontOfSize(14);
    CGSize one = UIFont::measure("成长", font, {}, false);
    CGSize two = UIFont::measure("成长成长", font, {}, false);
    EXPECT_GT(one.width, 20);
    // Width grows linearly: four characters measure twice two, within half a point.
    EXPECT_NEAR(two.width, 2 * one.width, 0.5);
    EXPECT_NEAR(one.height, font.lineHeight(), 1e-9);

    // The limit holds six characters (three times a two-character width), so twelve characters
    // wrap into two lines.
    CGSize wrapped = UIFont::measure("成长成长成长成长成长成长", font, { 3 * one.width, 8000 }, true);
    EXPECT_LE(wrapped.width, 3 * one.width);
    EXPECT_NEAR(wrapped.height, 2 * one.height, 1.0);
    // Empty text measures as a zero size even with a limit and wrapping on.
    EXPECT_EQ(UIFont::measure("", font, { 100, 100 }, true), (CGSize {}));
    // Bold is at least as wide as regular, with a 0.01 tolerance.
    EXPECT_GT(UIFont::measure("abc", UIFont::boldSystemFontOfSize(14), {}, false).width,
        UIFont::measure("abc", font, {}, false).width - 0.01);
}

TEST(UIText, FontNamesAndFallback)
{
    EXPECT_EQ(UIFont::systemFontOfSize(12).fontName(), "System");
    EXPECT_TRUE(UIFont::fontWithName("Helvetica-Bold", 12).isBold());
    // An unknown family still measures Chinese text.
    EXPECT_GT(UIFont::measure("训练", UIFont::fontWithName("NoSuchFont", 12), {}, false).width, 10);
}

TEST(UIText, LabelTruncatesWithEllipsisOnlyWhenTooNarrow)
{
    auto label = std::make_shared<UILabel>(CGRect { 0, 0, 400, 30 });
    label->setFont(UIFont::systemFontOfSize(15));
    label->setText("一个相当长的标题文字");
    EXPECT_FALSE(label->isTruncated());
    CGSize fit = label->sizeThatFits({});
    label->setFrame({ 0, 0, fit.width, 30 });
    EXPECT_FALSE(label->isTruncated()); // the fitted size really fits
    // Half the fitted width cannot hold the text on one line of height 30.
    label->setFrame({ 0, 0, fit.width / 2, 30 });
    EXPECT_TRUE(label->isTruncated());
    label->setLineBreakMode(NSLineBreakMode::ByClipping);
    label->setNumberOfLines(1);
    // Clipping instead of an ellipsis still counts as truncated.
    EXPECT_TRUE(label->isTruncated());
}

TEST(UIText, LabelLinesFollowNumberOfLines)
{
    auto label = std::make_shared<UILabel>();
    label->setFont(UIFont::systemFontOfSize(15));
    label->setText("第一行的文字很长很长很长很长很长很长很长很长很长很长很长");
    CGFloat line = UIFont::systemFontOfSize(15).lineHeight();
    label->setNumberOfLines(0);
    // With no line limit the text wraps at width 100 into more than three lines.
    CGSize all = label->sizeThatFits({ 100, 0 });
    EXPECT_GT(all.height, 3 * line - 1);
    label->setNumberOfLines(2);
    CGSize two = label->sizeThatFits({ 100, 0 });
    EXPECT_NEAR(two.height, std::ceil(2 * line), 1.0);
    EXPECT_LE(two.width, 100);
    label->setNumberOfLines(1);
    EXPECT_GT(label->sizeThatFits({ 100, 0 }).width, 100); // one line reports its full width
}

TEST(UIText, AttributedRunsClampAndCountCharacters)
{
    AttributedString text("体重kg");
    EXPECT_EQ(text.length(), 4u);
    // The range {2, 10} is clamped to the text's four characters, leaving {2, 2}.
    text.addColor(UIColor::redColor(), { 2, 10 });
    ASSERT_EQ(text.runs().size(), 1u);
    EXPECT_EQ(text.runs()[0].range, (NSRange { 2, 2 }));
    text.addFont(UIFont::systemFontOfSize(9), { 9, 1 }); // past the end: dropped
    EXPECT_EQ(text.runs().size(), 1u);
    // Character 2 begins at byte 6 because each Chinese character takes three UTF-8 bytes.
    EXPECT_EQ(text.byteOffset(2), 6u);
    text.append("!", UIColor::blueColor());
    // The appended run starts at the old length, 4.
    EXPECT_EQ(text.runs().back().range, (NSRange { 4, 1 }));
}

} // namespace sf::test

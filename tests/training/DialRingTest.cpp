/*
 * Checks how DashboardView draws its dial: the starting state of each dial type, band colours and
 * ring edges, tick positions, band words and value labels. Screen angles put the start of the
 * sweep at 135 degrees and its end at 405, which is 270 degrees later. The DialRing fixture
 * renders its dial and probes colours at a radius and angle. textCentre turns a ray distance
 * measured to a text's outer edge into the point where that text is centred. expectLabel compares
 * the ink found there with the font's measured size. Each test that changes a property calls
 * setNeedsDisplay before render, so the new state is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DialProbe.h"
#include "training/DashboardView.h"
#include "ui/text/UIFont.h"

using namespace dial_probe;
using sf::CGPoint;
using sf::UIColor;
using sf::Value;

namespace {

// Band ring radius (345 - 40) / 2 - 8 = 144.5, line 16; value labels 127.5 - t/2 from the centre;
// band words 169.5 - t/2.
class DialRing : public DialFixture<DashboardView> {
protected:
    static constexpr double ringRadius = 144.5;

    // Where a text of the given font is centred for a ray distance measured to its outer edge.
    static CGPoint textCentre(const std::string& text, const sf::UIFont& font, double edge, double degrees)
    {
        // The height is halved because the distance runs to the outer edge: a text 12 high at edge
        // 127.5 is centred 121.5 from the dial's centre.
        double t = font.sizeOfText(text).height;
        return onRay(centre, static_cast<float>(edge - t / 2), degrees);
    }
    static CGPoint labelCentre(const std::string& text, double degrees)
    {
        return textCentre(text, sf::UIFont::fontWithName("Helvetica", 10), 127.5, degrees);
    }
    void expectLabel(const std::string& text, double degrees)
    {
        SCOPED_TRACE(text + " at " + std::to_string(degrees));
        CGPoint expected = labelCentre(text, degrees);
        // An empty ink rect means nothing was drawn near the expected centre, and the assertion
        // stops before that rect's midpoint is read.
        sf::CGRect ink = inkAround(renderer, expected, 18);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.midX(), expected.x, 1.5);
        EXPECT_NEAR(ink.midY(), expected.y, 1.5);
        // Comparing widths tells apart texts that centre on the same point, such as "90.0" and
        // "01:30".
        EXPECT_NEAR(ink.width(), sf::UIFont::fontWithName("Helvetica", 10).sizeOfText(text).width, 2.5);
    }
};

} // namespace

TEST_F(DialRing, InitialStateOfEachType)
{
    // One row per dial type: the band count, the first band's start and end on the sweep, the
    // interval count and the label count.
    struct Case {
        int type;
        std::size_t bands;
        float firstStart, firstEnd;
        int spaceCont;
        std::size_t labels;
    };
    // Types 2 and 7 start their only band at 135 and end it at 45. Types 8 and -1 have no bands,
    // 10 intervals and no labels, and for them the table expects 0 from the first band's reads.
    const Case cases[] = { { 1, 4, 0, 45, 36, 7 }, { 0, 1, 0, 270, 36, 7 }, { 4, 1, 0, 270, 36, 7 },
        { 2, 1, 135, 45, 36, 7 }, { 7, 1, 135, 45, 36, 7 }, { 8, 0, 0, 0, 10, 0 },
        { -1, 0, 0, 0, 10, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto view = DashboardView::initWithFrame({ 0, 0, 100, 100 }, c.type);
        EXPECT_EQ(view->rangArr().count(), c.bands);
        EXPECT_EQ(view->rangColorArr().size(), c.bands);
        EXPECT_FLOAT_EQ(view->rangArr()[0][0].floatValue(), c.firstStart);
        EXPECT_FLOAT_EQ(view->rangArr()[0][1].floatValue(), c.firstEnd);
        EXPECT_EQ(view->spaceCont(), c.spaceCont);
        EXPECT_EQ(view->showVuleArr().count(), c.labels);
        // Whatever the type, levelArr starts as five empty strings, so no band words are drawn
        // until it is set.
        EXPECT_EQ(view->levelArr(), Value::array({ "", "", "", "", "" }));
        EXPECT_FLOAT_EQ(view->angle(), 0);
        EXPECT_TRUE(view->clipsToBounds());
        EXPECT_TRUE(view->backgroundColor().isClear());
    }
    // Built from a dictionary rather than a type, the dial gets one band from 0 to 270 and seven
    // labels, and leaves levelArr unset.
    auto single = DashboardView::initWithFrame({ 0, 0, 100, 100 }, Value::dictionary({ { "ignored", 1 } }));
    EXPECT_EQ(single->rangArr(), Value::array({ Value::array({ 0, 270 }) }));
    EXPECT_EQ(single->showVuleArr().count(), 7u);
    EXPECT_TRUE(single->levelArr().isNone());
}

TEST_F(DialRing, BandsTakeTheirColoursAlongTheSweep)
{
    render();
    // Probes sit between ticks: screen angle = 135 + sweep.
    struct Case {
        double screenDegrees;
        unsigned color;
    };
    // Screen 146 is sweep 11, in the first band; 184 is 49, 243.5 is 108.5 and 303.5 is 168.5.
    // Screen 40 is 400, which is sweep 265, so it still lies in the last band.
    const Case cases[] = { { 146, 0xff7e78 }, { 184, 0xfccc5e }, { 243.5, 0x6de58e }, { 303.5, 0x55b7f6 }, { 40, 0x55b7f6 } };
    for (const auto& c : cases)
        EXPECT_TRUE(isNear(at(ringRadius, c.screenDegrees), hex(c.color))) << c.screenDegrees;
    // The gap of the dial at the bottom, and the ring's edges.
    EXPECT_TRUE(at(ringRadius, 90).isClear());
    // Screen 90 is sweep 315, which is past the 270-degree sweep and so falls in the gap. The line
    // is 16 wide, so it reaches 8 either side of the radius: at 7 it is still coloured, and at 9
    // it is clear.
    EXPECT_TRUE(at(ringRadius + 9, 146).isClear());
    EXPECT_TRUE(isNear(at(ringRadius + 7, 146), hex(0xff7e78)));
    EXPECT_TRUE(isNear(at(ringRadius - 7, 146), hex(0xff7e78)));
}

TEST_F(DialRing, TicksFallOnWholeDegrees)
{
    render();
    // Ticks 1/180 radian long start at 135 + floor(270 k / 36): 142 (not 142.5), 180, 270, 360, 405.
    const UIColor white = UIColor::whiteColor();
    // A tick is about 0.32 degrees long, so 0.16 past its start probes its middle; 0.05 is the
    // allowed distance from white.
    EXPECT_TRUE(isNear(at(ringRadius, 180 + 0.16), white, 0.05));
    EXPECT_TRUE(isNear(at(ringRadius, 270 + 0.16), white, 0.05));
    EXPECT_TRUE(isNear(at(ringRadius, 360 + 0.16), white, 0.05));
    // The first interval is 270 / 36 = 7.5, floored to 7. That tick runs from 142 to about 142.32,
    // so 142.16 is white. 142.66 falls outside it, although it would lie inside a tick starting at
    // 142.5.
    EXPECT_GT(at(ringRadius, 142.16).green(), 0.85);
    EXPECT_LT(at(ringRadius, 142.66).green(), 0.7);
    // The last tick at 405 degrees starts the lower right end of the ring.
    EXPECT_GT(at(ringRadius, 45.16).green(), 0.85);

    // Fewer intervals move the ticks: with 4 the second sits at 135 + 67 = 202.
    dial->setSpaceCont(4);
    // Without setNeedsDisplay the next render would keep showing the 36-interval drawing.
    dial->setNeedsDisplay();
    render();
    EXPECT_GT(at(ringRadius, 202.16).green(), 0.95);
    // With 4 intervals no tick sits at 180 any more, so the second band's colour shows there.
    EXPECT_TRUE(isNear(at(ringRadius, 180.16), hex(0xfccc5e)));
}

TEST_F(DialRing, BandWordsSitBesideTheirBands)
{
    render();
    const sf::UIFont font = sf::UIFont::fontWithName("Helvetica", 8);
    // The level words are still empty here, so no ink appears where the first word will go.
    EXPECT_TRUE(inkAround(renderer, textCentre("优秀", font, 169.5, 157.5), 8).isEmpty());

    dial->setLevelArr(Value::array({ "不及格", "及格", "良好", "优秀" }));
    dial->setNeedsDisplay();
    render();
    // Each word centres on the middle of its band: 135 + 22.5, + 72.5, + 130, + 215.
    const std::pair<const char*, double> words[] = { { "不及格", 157.5 }, { "及格", 207.5 }, { "良好", 265 }, { "优秀", 350 } };
    for (const auto& [word, degrees] : words) {
        CGPoint expected = textCentre(word, font, 169.5, degrees);
        sf::CGRect ink = inkAround(renderer, expected, 14);
        ASSERT_FALSE(ink.isEmpty()) << word;
        EXPECT_NEAR(ink.midX(), expected.x, 1.5) << word;
        EXPECT_NEAR(ink.midY(), expected.y, 1.5) << word;
    }
}

TEST_F(DialRing, PlaceholderLabelsSpreadEvenly)
{
    render();
    // Seven evenly spread labels are 270 / 6 = 45 degrees apart, running from 135 to 405.
    const char* texts[] = { "1.0", "1.0", "1.0", "1.0", "1.0", "2.0", "0.0" };
    for (int i = 0; i < 7; ++i)
        expectLabel(texts[i], 135 + 45 * i);
    // Halfway between the first two labels a small search finds no ink, so no label is drawn
    // there.
    EXPECT_TRUE(inkAround(renderer, labelCentre("1.0", 157.5), 4).isEmpty());
}

TEST_F(DialRing, TimeItemsShowLabelsAsMinutesAndSeconds)
{
    dial->setShowVuleArr(Value::array({ "90" }));
    render();
    expectLabel("90.0", 135);

    // Item "12" switches labels to minutes and seconds: 90 becomes "01:30" at the same angle.
    dial->setItem_idPar("12");
    dial->setNeedsDisplay();
    render();
    expectLabel("01:30", 135);
}

TEST_F(DialRing, LabelAnglesFollowBandEndsOnlyWithOneLabelPerBand)
{
    struct Case {
        int type;
        std::size_t labels;
        std::vector<float> angles;
    };
    // With type 1's four bands, four labels sit at the band ends 135 + 45, + 100, + 160 and + 270.
    // Other counts step by 270 / (n - 1) and floor the result: for 5 labels, 135 + 202.5 gives
    // 337. A single label sits at 135.
    const Case cases[] = {
        { 1, 4, { 180, 235, 295, 405 } },
        { 1, 5, { 135, 202, 270, 337, 405 } },
        { 1, 7, { 135, 180, 225, 270, 315, 360, 405 } },
        { 0, 7, { 135, 180, 225, 270, 315, 360, 405 } },
        { 0, 1, { 135 } },
    };
    for (const auto& c : cases) {
        auto view = DashboardView::initWithFrame({ 0, 0, 100, 100 }, c.type);
        for (std::size_t i = 0; i < c.labels; ++i)
            EXPECT_FLOAT_EQ(view->labelAngle(i, c.labels), c.angles[i]) << c.type << "/" << c.labels << "/" << i;
    }

    dial->setShowVuleArr(Value::array({ "60", "70", "80", "90" }));
    // Four values on the fixture's dial take the one-label-per-band placement, so the first label
    // moves from 135 to 180.
    render();
    expectLabel("60.0", 180);
    expectLabel("90.0", 405);
    EXPECT_TRUE(inkAround(renderer, labelCentre("60.0", 135), 4).isEmpty());
}

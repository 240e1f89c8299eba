// What the screens look like in the app's screenshots: the bar colours, where headings start,
// the photo grid and the date field's clock.
#include <cmath>
#include <filesystem>
#include <fstream>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "app/PersonalTabFixture.h"
#include "support/ScreenshotProbe.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"

using sf::CGPoint;
using sf::CGRect;
using sf::UIColor;
using sf::Value;

namespace {

// Script lines run in order: settle waits until the app is idle, tap presses the view showing a
// text, and wait advances the clock by seconds.
const std::string kOpenTab = "settle\ntap 我的\nsettle\nwait 1\n";
const std::string kOpenPlan = "settle\ntap 训练计划\nsettle\nwait 1\nsettle\n";
// The child profile's avatar, under the see-through bar.
const std::string kTapProfileAvatar = "tap-at 38 106\n";

// Builds a rect from the frame fields of one node in a dumped view tree.
CGRect frameOf(const Value& view)
{
    const Value frame = view["frame"];
    return { frame["x"].doubleValue(), frame["y"].doubleValue(), frame["width"].doubleValue(), frame["height"].doubleValue() };
}

// The first view in the dumped tree (depth first) that shows the named image.
Value viewShowingImage(const Value& node, const std::string& name)
{
    // The node's own image is checked before its children, so an outer view showing the image
    // wins; an empty Value means none was found, which callers test with isNone.
    if (node["image"].isString() && node["image"].string() == name)
        return node;
    const Value children = node["children"];
    for (std::size_t i = 0; i < children.count(); ++i) {
        Value found = viewShowingImage(children[i], name);
        if (!found.isNone())
            return found;
    }
    return {};
}

// Both green and blue must exceed red by more than 0.2: (0.2, 0.6, 0.7) passes, while any grey
// fails.
bool accentInk(const UIColor& c)
{
    return c.green() - c.red() > 0.2 && c.blue() - c.red() > 0.2;
}
// Red below the limit, with red and green, and green and blue, each within 0.08; red and blue may
// therefore differ by up to 0.16. With limit 0.5, (0.30, 0.32, 0.35) passes.
bool greyInk(const UIColor& c, double darkest)
{
    return c.red() < darkest && std::abs(c.red() - c.green()) < 0.08 && std::abs(c.green() - c.blue()) < 0.08;
}

class ScreenLook : public PersonalTab {
protected:
    std::string shotPath(const std::string& name) const { return shotDir() + "/" + name + ".png"; }
    // The scale must match the one the shot was taken at: 2 unless the script was run with another
    // --scale.
    ScreenshotProbe probe(const std::string& name, double scale = 2) const { return ScreenshotProbe::fromPng(shotPath(name), scale); }
};

TEST_F(ScreenLook, ContactPageBarIsGreenAndTheFormBelowKeepsTheGlobalColour)
{
    signIn();
    // Adds a child, submits, takes the alert's contact button, then records the contact page and,
    // after closing it, the screen beneath.
    std::string script = kOpenTab + "tap 添加孩子\nwait 1\ntap 孩子的学籍号\ntype G110105201603030041\ntap 孩子姓名\ntype 赵一鸣\n"
        + "tap 提  交\nsettle\npress-alert 联系客服\nwait 1\n" + dumpTo("contact.json") + shot("contact_page")
        + "tap 关闭\nwait 1\n" + shot("contact_closed") + "quit\n";
    ASSERT_EQ(runScript(script), 0) << output();
    // Looks for a text that only the contact page shows, so the colour checks below are known to
    // be on that page.
    ASSERT_FALSE(findInWindow(dump("contact.json"), "radovazazedi").isNone()) << "the contact page is open";

    const UIColor green = PreHelper::colorWithHexString("32b257");
    const UIColor teal = PreHelper::colorWithHexString("43d8de");
    const ScreenshotProbe page = probe("contact_page"), closed = probe("contact_closed");
    // The same three top-bar points are green on the contact page and teal again once it closes.
    for (CGPoint point : { CGPoint { 250, 6 }, CGPoint { 300, 40 }, CGPoint { 120, 60 } }) {
        EXPECT_TRUE(ScreenshotProbe::near(page.at(point), green)) << point.x << "," << point.y << " shows " << page.at(point).hex6();
        EXPECT_TRUE(ScreenshotProbe::near(closed.at(point), teal)) << point.x << "," << point.y << " shows " << closed.at(point).hex6();
    }
}

// Header views the screens make keep their labels where the screens put them.
TEST_F(ScreenLook, SectionHeadingsStartWhereTheirScreensPutThem)
{
    signIn();
    ASSERT_EQ(runScript(kOpenPlan + dumpTo("plan.json") + shot("plan_headings") + "tap 我的\nsettle\nwait 1\n"
                  + dumpTo("me.json") + shot("me_headings") + "quit\n"),
        0)
        << output();

    const struct {
        const char* dumpName;
        const char* shotName;
        const char* heading;
        double x;
        double darkest; // text colour is darker than this, the background lighter
    } cases[] = {
        { "plan.json", "plan_headings", "本周训练计划", 5, 0.5 },
        { "me.json", "me_headings", "我的孩子", 16, 0.85 },
    };
    for (const auto& c : cases) {
        Value label = findInWindow(dump(c.dumpName), c.heading);
        ASSERT_FALSE(label.isNone()) << c.heading;
        const CGRect frame = frameOf(label);
        // The label's frame must start exactly where its screen places it.
        EXPECT_EQ(frame.minX(), c.x) << c.heading;
        // Scans an 80-point strip from the left edge along the label's row for grey text ink; the
        // limit differs per screen because the backgrounds differ.
        auto ink = probe(c.shotName).inkBounds({ 0, frame.minY(), 80, frame.height() }, [&](const UIColor& color) { return greyInk(color, c.darkest); });
        ASSERT_TRUE(ink) << c.heading;
        EXPECT_GE(ink->minX(), c.x) << c.heading;
        // Ink may begin up to 2.5 points right of the frame edge, which leaves room for the
        // glyph's own side spacing.
        EXPECT_LT(ink->minX(), c.x + 2.5) << c.heading;
    }
}

TEST_F(ScreenLook, PhotoGridShowsTheMiddleOfEachPhotoUnderDarkStatusText)
{
    signIn();
    const UIColor red = UIColor::redColor(), green = UIColor::colorWithRed(0, 0.8, 0), blue = UIColor::blueColor();
    // Three bands across (or down) each photo: the outer ones a quarter or a third, the middle one the rest.
    auto writePhoto = [&](const std::string& name, double width, double height, double outer, bool across) {
        // Drawn at scale 1, so the pixel size equals the given width and height.
        auto photo = sf::UIImage::imageWithSize({ width, height }, 1, [&](sf::CGContext& context) {
            const double length = across ? width : height;
            // Square 300 with a third: edges 0, 100, 200, 300, three equal bands. Wide 800 with a
            // quarter: 0, 200, 600, 800, so green fills the middle 400.
            const double edges[] = { 0, length * outer, length * (1 - outer), length };
            const UIColor colors[] = { red, green, blue };
            for (int band = 0; band < 3; ++band) {
                context.setFillColor(colors[band]);
                const double from = edges[band], size = edges[band + 1] - edges[band];
                context.fillRect(across ? CGRect { from, 0, size, height } : CGRect { 0, from, width, size });
            }
        });
        auto bytes = photo->pngData();
        std::ofstream(dataDir() + "/Photos/" + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    // Must exist before writePhoto runs, since the stream does not create directories.
    std::filesystem::create_directories(dataDir() + "/Photos");
    writePhoto("a-square.png", 300, 300, 1.0 / 3, true);
    writePhoto("b-wide.png", 800, 200, 0.25, true);
    writePhoto("c-tall.png", 200, 800, 0.25, false);

    // Opens the child's profile, taps the avatar, chooses the album, then records the grid.
    ASSERT_EQ(runScript(kOpenTab + "tap 李小雨\nsettle\nwait 1\n" + kTapProfileAvatar + "press-alert 从相册选取\nwait 1\nsettle\n"
                  + shot("photo_grid") + "quit\n"),
        0)
        << output();
    const ScreenshotProbe grid = probe("photo_grid");

    // Four cells with three 2-point gaps across 375 points: (375 - 6) / 4 = 92.25 per side; the
    // first row starts 2 points below y 64.
    const double side = (375 - 3 * 2) / 4.0, top = 64 + 2;
    // Cells show the centred square of each photo: the square keeps all three bands, red to blue,
    // while the middle 200 × 200 of the wide and tall photos lies wholly inside their green band,
    // so both of their edges are green.
    const struct {
        const char* photo;
        CGPoint start, middle, end; // within the cell
        UIColor startColor, endColor;
    } cases[] = {
        { "square", { 6, side / 2 }, { side / 2, side / 2 }, { side - 6, side / 2 }, red, blue },
        { "wide", { 3, side / 2 }, { side / 2, side / 2 }, { side - 3, side / 2 }, green, green },
        { "tall", { side / 2, 3 }, { side / 2, side / 2 }, { side / 2, side - 3 }, green, green },
    };
    for (int i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        // Column i starts at i × (side + 2): the second cell at 94.25.
        const CGPoint origin { i * (side + 2), top };
        auto at = [&](CGPoint p) { return grid.at({ origin.x + p.x, origin.y + p.y }); };
        EXPECT_TRUE(ScreenshotProbe::near(at(c.start), c.startColor, 0.1)) << c.photo << " start " << at(c.start).hex6();
        EXPECT_TRUE(ScreenshotProbe::near(at(c.middle), green, 0.1)) << c.photo << " middle " << at(c.middle).hex6();
        EXPECT_TRUE(ScreenshotProbe::near(at(c.end), c.endColor, 0.1)) << c.photo << " end " << at(c.end).hex6();
    }
    // Nothing of a photo reaches past its cell into the gap beside it.
    EXPECT_TRUE(ScreenshotProbe::near(grid.at({ side + 1, top + side / 2 }), UIColor::whiteColor(), 0.1))
        << grid.at({ side + 1, top + side / 2 }).hex6();

    // The clock in the middle of the status bar is dark on the picker's light bar.
    auto statusText = grid.inkBounds({ 150, 2, 75, 16 }, [](const UIColor& c) { return greyInk(c, 0.4); });
    // Only asks that some dark grey ink exists in the middle of the status bar.
    EXPECT_TRUE(statusText);
}

TEST_F(ScreenLook, DateFieldClockIsDrawnWholeBesideTheDateAtEitherScale)
{
    signIn();
    // The same screen is run and checked at scale 1 and at scale 2.
    for (double scale : { 1.0, 2.0 }) {
        const std::string name = "entry_date_" + std::to_string(static_cast<int>(scale));
        ASSERT_EQ(runScript(kOpenPlan + "tap 平板支撑\nsettle\nwait 1\nsettle\n" + dumpTo(name + ".json") + shot(name) + "quit\n",
                      "--scale " + std::to_string(static_cast<int>(scale))),
            0)
            << output();
        // The button is found by the image it shows, not by any text.
        Value button = viewShowingImage(dump(name + ".json")["window"], "icon_time");
        ASSERT_FALSE(button.isNone()) << scale;
        const CGRect frame = frameOf(button);
        const ScreenshotProbe shot = probe(name, scale);

        // The search reaches 6 points past the frame on each side, so clock ink spilling out would
        // be found and fail the inside checks below.
        auto clock = shot.inkBounds(frame.insetBy(-6, -6), accentInk);
        ASSERT_TRUE(clock) << scale;
        // A whole circle: as wide as high, nearly filling the button and touching none of its edges.
        EXPECT_NEAR(clock->width(), clock->height(), 1 / scale + 0.01) << scale;
        EXPECT_GE(clock->width(), 12) << scale;
        EXPECT_GT(clock->minX(), frame.minX()) << scale;
        EXPECT_LT(clock->maxX(), frame.maxX()) << scale;
        EXPECT_GT(clock->minY(), frame.minY()) << scale;
        EXPECT_LT(clock->maxY(), frame.maxY()) << scale;

        // The strip covers 100 points left of the button through the button itself; the
        // accent-coloured clock there is not counted, because greyInk needs near-equal channels.
        auto date = shot.inkBounds({ frame.minX() - 100, frame.minY() - 2, 100 + frame.width(), frame.height() + 4 },
            [](const UIColor& c) { return greyInk(c, 0.6); });
        ASSERT_TRUE(date) << scale;
        // At least 1.5 points must lie between the right end of the date's ink and the left end of
        // the clock's ink.
        EXPECT_GE(clock->minX() - date->maxX(), 1.5) << scale << ": the date runs into the clock";
    }
}

} // namespace

// Layouts, artwork bitmaps and rasterized subtrees are reused between frames, and never outlive
// a change: what is drawn from them equals a drawing made from scratch.
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "support/SurfaceDiff.h"

#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/input/UITextField.h"
#include "ui/text/TextLayoutCache.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

namespace {

constexpr CGFloat kSide = 120;

std::shared_ptr<UIView> whiteRoot()
{
    auto root = std::make_shared<UIView>(CGRect { 0, 0, kSide, kSide });
    root->setBackgroundColor(UIColor::whiteColor());
    return root;
}

// Draws `root` once from nothing, the way a fresh window would.
SurfaceDiff diffWithFreshDrawing(UIRenderer& drawn, UIView& root)
{
    UIRenderer fresh({ kSide, kSide }, 2);
    fresh.render(root);
    return SurfaceDiff::between(drawn.surface(), fresh.surface());
}

} // namespace

TEST(TextLayoutCache, RebuildsOnlyWhenTextStyleOrBoxChanges)
{
    TextLayoutCache cache;
    TextStyle style;
    AttributedString text("跳绳 120");
    CGFloat narrow = cache.layout(text, style, 0).size().width;
    cache.layout(text, style, 0);
    cache.layout(text, style, 200, 40); // the drawing box beside the measuring one
    cache.layout(text, style, 0);
    cache.layout(text, style, 200, 40);
    EXPECT_EQ(cache.builds(), 2);

    struct Change {
        const char* name;
        AttributedString text;
        TextStyle style;
        CGFloat width;
    };
    TextStyle bigger = style;
    bigger.font = UIFont::systemFontOfSize(30);
    TextStyle centred = style;
    centred.alignment = NSTextAlignment::Center;
    AttributedString coloured = text;
    coloured.addColor(UIColor::redColor(), { 0, 2 });
    const Change changes[] = {
        { "text", AttributedString("跳绳 1200"), style, 0 },
        { "font", text, bigger, 0 },
        { "alignment", text, centred, 0 },
        { "attributes", coloured, style, 0 },
        { "width", text, style, 30 },
    };
    int builds = cache.builds();
    for (const Change& change : changes) {
        const TextLayout& layout = cache.layout(change.text, change.style, change.width);
        EXPECT_EQ(cache.builds(), ++builds) << change.name;
        TextLayout fresh(change.text, change.style, change.width);
        EXPECT_EQ(layout.size(), fresh.size()) << change.name;
    }
    EXPECT_GT(cache.layout(AttributedString("跳绳 1200"), style, 0).size().width, narrow);
}

TEST_F(UIFixture, TextViewsRedrawTheirNewTextAndLook)
{
    auto root = whiteRoot();
    auto label = std::make_shared<UILabel>(CGRect { 4, 4, 110, 30 });
    label->setText("120 次");
    auto field = std::make_shared<UITextField>(CGRect { 4, 50, 110, 37 });
    field->setTextAlignment(NSTextAlignment::Center);
    field->setFont(UIFont::systemFontOfSize(30));
    field->setText("135");
    root->addSubview(label);
    root->addSubview(field);
    UIRenderer window({ kSide, kSide }, 2);
    window.renderIfNeeded(*root);

    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        { "label text", [&] { label->setText("1200 次"); } },
        { "label font", [&] { label->setFont(UIFont::boldSystemFontOfSize(20)); } },
        { "label width", [&] { label->setFrame({ 4, 4, 40, 30 }); } },
        { "field text", [&] { field->setText("136"); } },
        { "field font", [&] { field->setFont(UIFont::systemFontOfSize(20)); } },
        { "field colour", [&] { field->setTextColor(UIColor::redColor()); } },
        { "field emptied to its placeholder", [&] { field->setPlaceholder("请输入"); field->setText(""); } },
    };
    for (const auto& [name, change] : changes) {
        change();
        window.renderIfNeeded(*root);
        SurfaceDiff diff = diffWithFreshDrawing(window, *root);
        EXPECT_EQ(diff.differing, 0) << name << ": " << diff.where();
    }
    // Measuring follows the text as drawing does.
    CGFloat before = label->sizeThatFits({}).width;
    label->setText("1200 次 1200 次");
    EXPECT_GT(label->sizeThatFits({}).width, before);
    field->setText("1");
    CGFloat one = field->sizeThatFits({}).width;
    field->setText("1111");
    EXPECT_GT(field->sizeThatFits({}).width, one);
}

TEST_F(UIFixture, VectorArtworkIsDrawnAtEachSizeItIsAskedFor)
{
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                      R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
    auto image = UIImage::imageWithData(std::vector<std::uint8_t>(svg.begin(), svg.end()));
    ASSERT_TRUE(image && image->isVector());
    struct Case {
        CGRect rect;
        CGPoint inside;
        CGPoint outside;
    };
    const Case cases[] = {
        { { 0, 0, 10, 10 }, { 9, 9 }, { 11, 11 } },
        { { 0, 0, 30, 30 }, { 29, 29 }, { 31, 31 } },
        { { 5, 5, 10, 10 }, { 14, 14 }, { 4, 4 } },
        { { 0.25, 0.25, 10, 10 }, { 9, 9 }, { 11, 11 } }, // between pixels: drawn directly
        { { 0, 0, 10, 10 }, { 9, 9 }, { 11, 11 } },
    };
    for (const Case& c : cases) {
        auto shot = UIImage::imageWithSize({ 40, 40 }, 2, [&](CGContext& context) { image->drawInRect(context, c.rect); });
        EXPECT_NEAR(shot->pixelAt(c.inside).red(), 1, 0.01) << c.rect.width();
        EXPECT_NEAR(shot->pixelAt(c.inside).alpha(), 1, 0.01) << c.rect.width();
        EXPECT_NEAR(shot->pixelAt(c.outside).alpha(), 0, 0.01) << c.rect.width();
    }
}

TEST_F(UIFixture, ARasterizedSubtreeIsCopiedUntilSomethingInItChanges)
{
    auto build = [](const std::string& text) {
        auto root = whiteRoot();
        auto panel = std::make_shared<UIView>(CGRect { 10, 10, 100, 60 });
        panel->setBackgroundColor(UIColor(0.9, 0.95, 1));
        panel->layer().setCornerRadius(8);
        auto label = std::make_shared<UILabel>(CGRect { 5, 5, 90, 30 });
        label->setText(text);
        panel->addSubview(label);
        panel->layer().setShouldRasterize(true);
        root->addSubview(panel);
        // Changes 50 times a second over the panel, as the wave does.
        auto band = std::make_shared<UIView>(CGRect { 0, 40, kSide, 20 });
        band->setBackgroundColor(UIColor(0, 0, 1, 0.2));
        root->addSubview(band);
        return std::tuple { root, panel, label, band };
    };
    auto [root, panel, label, band] = build("第一行");
    UIRenderer window({ kSide, kSide }, 2);
    window.renderIfNeeded(*root);
    EXPECT_EQ(panel->rasterDraws(), 1);
    for (int i = 0; i < 5; ++i) {
        band->setBackgroundColor(UIColor(0, 0, 1, 0.1 + i * 0.05));
        window.renderIfNeeded(*root);
    }
    EXPECT_EQ(panel->rasterDraws(), 1) << "nothing in the panel changed";

    label->setText("第二行");
    window.renderIfNeeded(*root);
    EXPECT_EQ(panel->rasterDraws(), 2);
    auto [twin, twinPanel, twinLabel, twinBand] = build("第二行");
    twinBand->setBackgroundColor(UIColor(0, 0, 1, 0.3));
    UIRenderer twinWindow({ kSide, kSide }, 2);
    twinWindow.render(*twin);
    SurfaceDiff diff = SurfaceDiff::between(window.surface(), twinWindow.surface());
    EXPECT_EQ(diff.differing, 0) << diff.where();

    // Moved to half a pixel it is drawn once more there and copied from then on, and looks as a
    // full drawing does.
    panel->setFrame({ 10.25, 10, 100, 60 });
    window.renderIfNeeded(*root);
    for (int i = 0; i < 3; ++i) {
        band->setBackgroundColor(UIColor(0, 0, 1, 0.4 + i * 0.05));
        window.renderIfNeeded(*root);
    }
    EXPECT_EQ(panel->rasterDraws(), 3);
    diff = diffWithFreshDrawing(window, *root);
    EXPECT_EQ(diff.differing, 0) << diff.where();
}

} // namespace sf::test

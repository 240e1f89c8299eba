// A renderer that draws straight into pixels it does not own (a window's), and what it reports as
// changed for the window to show.
#include <cairo.h>
#include <vector>

#include "UITestSupport.h"
#include "support/SurfaceDiff.h"

#include "ui/controls/UILabel.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

namespace {

constexpr CGFloat kWidth = 120;
constexpr CGFloat kHeight = 160;

class UIRendererTarget : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root->setBackgroundColor(UIColor::whiteColor());
        list->setBackgroundColor(UIColor(0.95, 0.95, 1));
        list->setShowsVerticalScrollIndicator(false);
        list->setContentSize({ kWidth, 1000 });
        for (int i = 0; i < 25; ++i) {
            auto row = std::make_shared<UILabel>(CGRect { 4, i * 40.0, kWidth - 8, 36 });
            row->setText("第 " + std::to_string(i + 1) + " 行");
            row->setBackgroundColor(i % 2 ? UIColor(1, 0.95, 0.9) : UIColor::whiteColor());
            list->addSubview(row);
        }
        root->addSubview(list);
        badge->setBackgroundColor(UIColor(0.9, 0.2, 0.2));
        root->addSubview(badge);
    }

    SurfaceDiff againstFullDrawing(cairo_surface_t* shown)
    {
        UIRenderer full({ kWidth, kHeight }, 2);
        full.render(*root);
        return SurfaceDiff::between(shown, full.surface());
    }

    // The borrowed pixels seen as a surface.
    SurfaceDiff windowAgainstFullDrawing()
    {
        cairo_surface_t* shown = cairo_image_surface_create_for_data(window.data(), CAIRO_FORMAT_ARGB32, kPixelWidth,
            kPixelHeight, kPixelWidth * 4);
        SurfaceDiff diff = againstFullDrawing(shown);
        cairo_surface_destroy(shown);
        return diff;
    }

    static constexpr int kPixelWidth = int(kWidth * 2);
    static constexpr int kPixelHeight = int(kHeight * 2);
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect { 0, 0, kWidth, kHeight });
    std::shared_ptr<UIScrollView> list = std::make_shared<UIScrollView>(CGRect { 0, 30, kWidth, kHeight - 30 });
    std::shared_ptr<UIView> badge = std::make_shared<UIView>(CGRect { 10, 4, 30, 20 });
    std::vector<unsigned char> window = std::vector<unsigned char>(std::size_t(kPixelWidth) * kPixelHeight * 4, 0x5a);
    UIRenderer renderer { { kWidth, kHeight }, 2 };
};

} // namespace

TEST_F(UIRendererTarget, BorrowedPixelsGetAWholeFrameThenOnlyWhatChanged)
{
    renderer.renderIfNeeded(*root);
    // The window's pixels hold anything at first: the next frame draws all of them, though
    // nothing was marked.
    ASSERT_TRUE(renderer.drawInto(window.data(), kPixelWidth * 4));
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    EXPECT_EQ(renderer.lastDamage().area(), (long long)kPixelWidth * kPixelHeight);
    EXPECT_EQ(windowAgainstFullDrawing().differing, 0);

    badge->setFrame({ 60, 6, 30, 20 });
    list->setContentOffset({ 0, 24 });
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    EXPECT_LT(renderer.lastDamage().area(), (long long)kPixelWidth * kPixelHeight / 2);
    SurfaceDiff diff = windowAgainstFullDrawing();
    EXPECT_EQ(diff.differing, 0) << diff.where();

    // Rows too narrow for the drawing are refused: it goes back to its own pixels and draws them all.
    EXPECT_FALSE(renderer.drawInto(window.data(), 16));
    EXPECT_NE(cairo_image_surface_get_data(renderer.surface()), window.data());
    list->setContentOffset({ 0, 60 });
    EXPECT_TRUE(renderer.renderIfNeeded(*root));
    EXPECT_EQ(renderer.lastDamage().area(), (long long)kPixelWidth * kPixelHeight);
    EXPECT_EQ(againstFullDrawing(renderer.surface()).differing, 0);
}

TEST_F(UIRendererTarget, AScrollShowsTheMovedAreaAndWhatChangedOutsideIt)
{
    renderer.renderIfNeeded(*root);
    list->setContentOffset({ 0, 16 });
    badge->setBackgroundColor(UIColor(0.2, 0.6, 0.2));
    renderer.renderIfNeeded(*root);
    ASSERT_TRUE(renderer.lastDamage().move().has_value());
    const PixelRect area = renderer.lastDamage().move()->area;
    const std::vector<PixelRect> changed = renderer.changedRects();
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front(), area);
    // The uncovered strip lies in the moved area and goes out with it; the badge lies above it.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], (PixelRect { 20, 8, 60, 40 }));
}

} // namespace sf::test

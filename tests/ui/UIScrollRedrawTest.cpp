// A scroll step moves the pixels that stay in view and draws only the uncovered strip and what
// changed; every frame still equals a full drawing, also one drawn straight into pixels the
// renderer does not own (a window's), and the renderer says which rectangles the window shows.
#include <cairo.h>
#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "support/SurfaceDiff.h"

#include "ui/controls/UILabel.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/view/CALayer.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {

namespace {

constexpr CGFloat kWidth = 160;
constexpr CGFloat kHeight = 200;
constexpr CGFloat kRowHeight = 40;
constexpr int kRows = 30;

class UIScrollRedraw : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        root->setBackgroundColor(UIColor::lightGrayColor());
        list->setBackgroundColor(UIColor::whiteColor());
        list->setContentSize({ kWidth, kRows * kRowHeight });
        for (int i = 0; i < kRows; ++i) {
            auto row = std::make_shared<UILabel>(CGRect { 8, i * kRowHeight, kWidth - 16, kRowHeight - 1 });
            row->setText("第 " + std::to_string(i + 1) + " 行 · 8.5 秒");
            row->setBackgroundColor(i % 2 ? UIColor(0.95, 0.97, 1) : UIColor::whiteColor());
            rows.push_back(row);
            list->addSubview(row);
        }
        root->addSubview(list);
        // A translucent badge over the list, as a floating header would be.
        badge->setBackgroundColor(UIColor(1, 0, 0, 0.4));
        root->addSubview(badge);
    }

    // Draws the step on the window's renderer and a full drawing beside it.
    void expectSameAsFullRedraw(const std::string& step)
    {
        partial.renderIfNeeded(*root);
        full.render(*root);
        SurfaceDiff diff = SurfaceDiff::between(partial.surface(), full.surface());
        EXPECT_EQ(diff.differing, 0) << step << ": " << diff.where();
    }

    double drawnShareOfList() const
    {
        return double(partial.lastDamage().area()) / double(kWidth * 2 * (kHeight - 20) * 2);
    }

    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect { 0, 0, kWidth, kHeight });
    std::shared_ptr<UIScrollView> list = std::make_shared<UIScrollView>(CGRect { 0, 20, kWidth, kHeight - 20 });
    std::shared_ptr<UIView> badge = std::make_shared<UIView>(CGRect { 100, 60, 40, 30 });
    std::vector<std::shared_ptr<UILabel>> rows;
    UIRenderer partial { { kWidth, kHeight }, 2 };
    UIRenderer full { { kWidth, kHeight }, 2 };
};

// The list drawn into a window's pixels, with an opaque badge above the list instead of over it.
class UIScrollRedrawIntoWindow : public UIScrollRedraw {
protected:
    void SetUp() override
    {
        UIScrollRedraw::SetUp();
        badge->setFrame({ 10, 4, 30, 12 });
        badge->setBackgroundColor(UIColor(0.9, 0.2, 0.2));
    }

    SurfaceDiff againstFullDrawing(cairo_surface_t* shown)
    {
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
    std::vector<unsigned char> window = std::vector<unsigned char>(std::size_t(kPixelWidth) * kPixelHeight * 4, 0x5a);
};

} // namespace

TEST_F(UIScrollRedraw, StepsDrawOnlyTheUncoveredStripAndMatchAFullDrawing)
{
    expectSameAsFullRedraw("first frame");
    for (int step = 1; step <= 12; ++step) {
        list->setContentOffset({ 0, step * 8.0 });
        expectSameAsFullRedraw("down " + std::to_string(step));
        EXPECT_LT(drawnShareOfList(), 0.35) << "step " << step << " drew more than its strip and the badge";
    }
    for (int step = 1; step <= 5; ++step) {
        list->setContentOffset({ 0, 96 - step * 8.5 });
        expectSameAsFullRedraw("up by a fraction " + std::to_string(step));
    }
}

TEST_F(UIScrollRedraw, ChangesDuringAScrollAreDrawnWhereTheyNowShow)
{
    expectSameAsFullRedraw("first frame");
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        { "a row's text", [&] { rows[2]->setText("改过的一行"); } },
        { "a row removed", [&] { rows[3]->removeFromSuperview(); } },
        { "a row moved", [&] { rows[4]->setFrame({ 20, 4 * kRowHeight + 6, kWidth - 40, kRowHeight - 1 }); } },
        { "the badge moved", [&] { badge->setFrame({ 60, 120, 40, 30 }); } },
        { "a new row", [&] { list->addSubview(std::make_shared<UILabel>(CGRect { 8, 9 * kRowHeight, 100, 20 })); } },
        { "the list's colour", [&] { list->setBackgroundColor(UIColor(1, 1, 0.9)); } },
    };
    CGFloat offset = 0;
    for (const Step& step : steps) {
        offset += 12;
        list->setContentOffset({ 0, offset });
        step.change();
        expectSameAsFullRedraw(step.name);
        // Twice in one frame, both ways.
        list->setContentOffset({ 0, offset + 30 });
        list->setContentOffset({ 0, offset + 4 });
        offset += 4;
        expectSameAsFullRedraw(std::string(step.name) + ", two steps in one frame");
    }
}

// Rows that scroll by untouched are not measured again; a change many steps later still finds
// where they are now, in a list spanning the surface and in one narrower than it.
TEST_F(UIScrollRedraw, RowsCarriedThroughManyStepsStillDrawWhereTheyAre)
{
    struct Case {
        const char* name;
        CGRect frame;
    };
    const Case cases[] = {
        { "spanning", { 0, 20, kWidth, kHeight - 20 } },
        { "narrower", { 12, 30, kWidth - 30, kHeight - 50 } },
    };
    for (const Case& c : cases) {
        auto screen = std::make_shared<UIView>(CGRect { 0, 0, kWidth, kHeight });
        screen->setBackgroundColor(UIColor::lightGrayColor());
        auto table = std::make_shared<UIScrollView>(c.frame);
        table->setBackgroundColor(UIColor::whiteColor());
        table->setContentSize({ c.frame.size.width, kRows * kRowHeight });
        screen->addSubview(table);
        std::vector<std::shared_ptr<UILabel>> labels;
        std::vector<std::shared_ptr<UIView>> cells;
        for (int i = 0; i < kRows; ++i) {
            auto cell = std::make_shared<UIView>(CGRect { 0, i * kRowHeight, c.frame.size.width, kRowHeight });
            cell->setBackgroundColor(i % 2 ? UIColor(0.95, 0.97, 1) : UIColor::whiteColor());
            auto label = std::make_shared<UILabel>(CGRect { 6, 4, c.frame.size.width - 12, kRowHeight - 8 });
            label->setText("第 " + std::to_string(i + 1) + " 行");
            cell->addSubview(label);
            // A mark hanging below its row, unclipped: it shows before its row does.
            auto mark = std::make_shared<UIView>(CGRect { c.frame.size.width - 20, kRowHeight - 6, 12, 14 });
            mark->setBackgroundColor(UIColor(0.2, 0.5, 0.9));
            cell->addSubview(mark);
            table->addSubview(cell);
            cells.push_back(cell);
            labels.push_back(label);
        }
        UIRenderer window { { kWidth, kHeight }, 2 };
        auto expectFull = [&](const std::string& step) {
            window.renderIfNeeded(*screen);
            UIRenderer fresh { { kWidth, kHeight }, 2 };
            fresh.render(*screen);
            SurfaceDiff diff = SurfaceDiff::between(window.surface(), fresh.surface());
            EXPECT_EQ(diff.differing, 0) << c.name << ", " << step << ": " << diff.where();
        };
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            { "a label's text", [&] { labels[5]->setText("改过的一行"); } },
            { "a row removed", [&] { cells[6]->removeFromSuperview(); } },
            { "a mark hidden", [&] { cells[8]->subviews()[1]->setHidden(true); } },
            { "a row's colour", [&] { cells[9]->setBackgroundColor(UIColor(1, 0.9, 0.8)); } },
        };
        expectFull("first frame");
        CGFloat offset = 0;
        for (const auto& [name, change] : changes) {
            // Several frames with no full drawing in between, each a pixel move.
            for (int step = 0; step < 6; ++step) {
                offset += 8;
                table->setContentOffset({ 0, offset });
                window.renderIfNeeded(*screen);
                EXPECT_TRUE(window.lastDamage().move().has_value()) << c.name << " " << name;
            }
            change();
            expectFull(name);
        }
        for (int step = 0; step < 10; ++step) {
            offset -= 8;
            table->setContentOffset({ 0, offset });
            expectFull("back up " + std::to_string(step));
        }
    }
}

TEST_F(UIScrollRedraw, AListThatDoesNotOwnItsPixelsIsDrawnWhole)
{
    expectSameAsFullRedraw("first frame");
    const std::vector<std::pair<const char*, std::function<void()>>> looks = {
        { "clear background", [&] { list->setBackgroundColor(UIColor::clearColor()); } },
        { "rounded corners", [&] { list->setBackgroundColor(UIColor::whiteColor()); list->layer().setCornerRadius(10); } },
        { "a border", [&] { list->layer().setCornerRadius(0); list->layer().setBorderWidth(2); } },
        { "translucent", [&] { list->layer().setBorderWidth(0); list->setAlpha(0.7); } },
    };
    CGFloat offset = 0;
    for (const auto& [name, look] : looks) {
        look();
        expectSameAsFullRedraw(name);
        offset += 16;
        list->setContentOffset({ 0, offset });
        expectSameAsFullRedraw(std::string(name) + ", scrolled");
    }
}

TEST_F(UIScrollRedrawIntoWindow, BorrowedPixelsGetAWholeFrameThenOnlyWhatChanged)
{
    partial.renderIfNeeded(*root);
    // The window's pixels hold anything at first: the next frame draws all of them, though
    // nothing was marked.
    ASSERT_TRUE(partial.drawInto(window.data(), kPixelWidth * 4));
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    EXPECT_EQ(partial.lastDamage().area(), (long long)kPixelWidth * kPixelHeight);
    EXPECT_EQ(windowAgainstFullDrawing().differing, 0);

    badge->setFrame({ 60, 6, 30, 12 });
    list->setContentOffset({ 0, 24 });
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    EXPECT_LT(partial.lastDamage().area(), (long long)kPixelWidth * kPixelHeight / 2);
    SurfaceDiff diff = windowAgainstFullDrawing();
    EXPECT_EQ(diff.differing, 0) << diff.where();

    // Rows too narrow for the drawing are refused: it goes back to its own pixels and draws them all.
    EXPECT_FALSE(partial.drawInto(window.data(), 16));
    EXPECT_NE(cairo_image_surface_get_data(partial.surface()), window.data());
    list->setContentOffset({ 0, 60 });
    EXPECT_TRUE(partial.renderIfNeeded(*root));
    EXPECT_EQ(partial.lastDamage().area(), (long long)kPixelWidth * kPixelHeight);
    EXPECT_EQ(againstFullDrawing(partial.surface()).differing, 0);
}

TEST_F(UIScrollRedrawIntoWindow, AScrollShowsTheMovedAreaAndWhatChangedOutsideIt)
{
    partial.renderIfNeeded(*root);
    list->setContentOffset({ 0, 16 });
    badge->setBackgroundColor(UIColor(0.2, 0.6, 0.2));
    partial.renderIfNeeded(*root);
    ASSERT_TRUE(partial.lastDamage().move().has_value());
    const PixelRect area = partial.lastDamage().move()->area;
    const std::vector<PixelRect> changed = partial.changedRects();
    ASSERT_FALSE(changed.empty());
    EXPECT_EQ(changed.front(), area);
    // The uncovered strip lies in the moved area and goes out with it; the badge lies above it.
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], (PixelRect { 20, 8, 60, 24 }));
}

} // namespace sf::test

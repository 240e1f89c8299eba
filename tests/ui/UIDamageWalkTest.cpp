// The invalidation pass enters only the subtrees that hold a change: a changed leaf costs its path
// from the root and a scroll the scrolled view, however large the tree; every frame still leaves
// the pixels of a full drawing.
#include <algorithm>
#include <functional>
#include <memory>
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

constexpr CGFloat kSide = 240;

UIColor shade(int i)
{
    return UIColor(0.3 + 0.1 * (i % 7), 0.9 - 0.1 * (i % 5), 0.5 + 0.1 * (i % 3));
}

// `levels` levels of `fanout` views each below `parent`, side by side inside it; returns the views
// of the lowest level.
std::vector<UIView*> addTree(UIView& parent, int levels, int fanout)
{
    if (levels == 0)
        return { &parent };
    std::vector<UIView*> leaves;
    const CGSize size = parent.bounds().size;
    const CGFloat width = (size.width - 4) / fanout;
    for (int i = 0; i < fanout; ++i) {
        auto view = std::make_shared<UIView>(CGRect { 2 + i * width, 2, width - 1, size.height - 4 });
        view->setBackgroundColor(shade(levels * 10 + i));
        parent.addSubview(view);
        for (UIView* leaf : addTree(*view, levels - 1, fanout))
            leaves.push_back(leaf);
    }
    return leaves;
}

int countViews(const UIView& view)
{
    int count = 1;
    for (const auto& subview : view.subviews())
        count += countViews(*subview);
    return count;
}

class UIDamageWalk : public UIFixture {
protected:
    void SetUp() override
    {
        UIFixture::SetUp();
        startOver();
    }

    // A new screen and window drawing.
    void startOver()
    {
        root = std::make_shared<UIView>(CGRect { 0, 0, kSide, kSide });
        root->setBackgroundColor(UIColor(0.9, 0.9, 0.9));
        window = std::make_unique<UIRenderer>(CGSize { kSide, kSide }, 2);
        rows.clear();
        labels.clear();
        chipLists.clear();
    }

    // Draws a frame as the window does, checks it against a full drawing and returns how many
    // views the frame's invalidation pass entered.
    long frame(const std::string& step)
    {
        const long before = UIView::damageVisits();
        window->renderIfNeeded(*root);
        const long visits = UIView::damageVisits() - before;
        UIRenderer fresh { { kSide, kSide }, 2 };
        fresh.render(*root);
        SurfaceDiff diff = SurfaceDiff::between(window->surface(), fresh.surface());
        EXPECT_EQ(diff.differing, 0) << step << ": " << diff.where();
        return visits;
    }

    // A vertical list of `count` rows, each clipping a label, a bar cut by the row's edge and a
    // mark that hangs below the row; every fifth row holds a sideways list of chips.
    std::shared_ptr<UIScrollView> addList(const CGRect& frame, int count)
    {
        auto list = std::make_shared<UIScrollView>(frame);
        list->setBackgroundColor(UIColor::whiteColor());
        list->setShowsVerticalScrollIndicator(false);
        list->setContentSize({ frame.size.width, count * kRowHeight });
        for (int i = 0; i < count; ++i) {
            auto row = std::make_shared<UIView>(CGRect { 4, i * kRowHeight, frame.size.width - 8, kRowHeight - 2 });
            row->setBackgroundColor(shade(i));
            row->setClipsToBounds(i % 2 == 0);
            auto label = std::make_shared<UILabel>(CGRect { 6, 2, 120, kRowHeight - 6 });
            label->setText("第 " + std::to_string(i + 1) + " 行");
            row->addSubview(label);
            auto bar = std::make_shared<UIView>(CGRect { frame.size.width - 60, -6, 30, kRowHeight });
            bar->setBackgroundColor(shade(i + 3));
            row->addSubview(bar);
            auto mark = std::make_shared<UIView>(CGRect { frame.size.width - 24, kRowHeight - 8, 10, 12 });
            mark->setBackgroundColor(UIColor(0.2, 0.4, 0.9));
            row->addSubview(mark);
            if (i % 5 == 0) {
                auto chips = std::make_shared<UIScrollView>(CGRect { 130, 3, 70, kRowHeight - 8 });
                chips->setBackgroundColor(UIColor(0.95, 0.95, 0.8));
                chips->setShowsHorizontalScrollIndicator(false);
                chips->setContentSize({ 300, kRowHeight - 8 });
                for (int c = 0; c < 10; ++c) {
                    auto chip = std::make_shared<UIView>(CGRect { c * 30.0 + 2, 2, 26, kRowHeight - 12 });
                    chip->setBackgroundColor(shade(c));
                    chips->addSubview(chip);
                }
                row->addSubview(chips);
                chipLists.push_back(chips);
            }
            list->addSubview(row);
            rows.push_back(row);
            labels.push_back(label);
        }
        root->addSubview(list);
        return list;
    }

    static constexpr CGFloat kRowHeight = 34;
    std::shared_ptr<UIView> root;
    std::unique_ptr<UIRenderer> window;
    std::vector<std::shared_ptr<UIView>> rows;
    std::vector<std::shared_ptr<UILabel>> labels;
    std::vector<std::shared_ptr<UIScrollView>> chipLists;
};

} // namespace

TEST_F(UIDamageWalk, AChangedLeafCostsItsPathFromTheRootNotTheTree)
{
    const std::vector<UIView*> leaves = addTree(*root, 4, 4);
    ASSERT_EQ(countViews(*root), 1 + 4 + 16 + 64 + 256);
    frame("first frame");
    UIView* leaf = leaves[37];
    const long path = 5;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        { "content marked", [&] { leaf->setNeedsDisplay(); } },
        { "moved", [&] { leaf->setFrame(leaf->frame().offsetBy(0, 3)); } },
        { "faded", [&] { leaf->setAlpha(0.5); } },
        { "turned", [&] { leaf->setTransform(CGAffineTransform::makeRotation(0.3)); } },
        { "bordered", [&] { leaf->layer().setBorderWidth(1); } },
        { "recoloured", [&] { leaf->setBackgroundColor(UIColor::redColor()); } },
        { "hidden", [&] { leaf->setHidden(true); } },
        { "shown again", [&] { leaf->setHidden(false); } },
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(frame(c.name), path) << c.name;
        EXPECT_EQ(frame(std::string(c.name) + ", idle"), 0) << c.name;
    }

    // Each step of an animation costs the same path.
    UIView::animateWithDuration(1, [&] { leaf->setFrame(leaf->frame().offsetBy(0, -3)); });
    for (int step = 0; step < 3; ++step) {
        advance(0.2);
        EXPECT_EQ(frame("animation step " + std::to_string(step)), path);
    }

    // A moved branch is measured again with everything in it, and nothing beside it.
    UIView* branch = leaf->superview()->superview();
    branch->setFrame(branch->frame().offsetBy(1, 0));
    EXPECT_EQ(frame("branch moved"), 2 + countViews(*branch));
}

TEST_F(UIDamageWalk, AScrollStepEntersNeitherTheRowsNorWhatIsInThem)
{
    struct Case {
        const char* name;
        UIColor background;
    };
    // An opaque list moves its pixels; a see-through one is drawn whole, old and new.
    const Case cases[] = {
        { "owning its pixels", UIColor::whiteColor() },
        { "see-through", UIColor::clearColor() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        auto list = addList({ 10, 20, kSide - 20, kSide - 40 }, 300);
        list->setBackgroundColor(c.background);
        frame("first frame");
        // Steps that cut rows and their clipped content at both edges, down and back up.
        CGFloat offset = 0;
        for (int step = 0; step < 12; ++step) {
            offset += step < 8 ? 11 : -7;
            list->setContentOffset({ 0, offset });
            EXPECT_EQ(frame("step " + std::to_string(step)), 2) << "step " << step;
        }
        // A change in one row while scrolling enters that row's path only.
        list->setContentOffset({ 0, offset + 5 });
        labels[2]->setText("改过的一行");
        EXPECT_EQ(frame("a row's label"), 4);
        // A sideways list inside a row scrolls in the same frame as the list around it.
        list->setContentOffset({ 0, offset - 6 });
        chipLists[0]->setContentOffset({ 23, 0 });
        EXPECT_EQ(frame("both lists"), 4);
        chipLists[0]->setContentOffset({ 41, 0 });
        EXPECT_EQ(frame("the inner list alone"), 4);
        for (int step = 0; step < 8; ++step) {
            offset -= 9;
            list->setContentOffset({ 0, std::max<CGFloat>(offset, 0) });
            frame("back up " + std::to_string(step));
        }
    }
}

// As a chart does: a plot that scrolls sideways with a line spanning all its columns and a marker
// on every column, and a strip of dates below that follows it in the same frame.
TEST_F(UIDamageWalk, APlotAndTheStripFollowingItScrollWithoutEnteringTheirColumns)
{
    constexpr int kColumns = 120;
    constexpr CGFloat kColumn = 30;
    auto plot = std::make_shared<UIScrollView>(CGRect { 30, 20, 180, 120 });
    plot->setBackgroundColor(UIColor::whiteColor());
    plot->setShowsHorizontalScrollIndicator(false);
    plot->setContentSize({ kColumns * kColumn, 120 });
    auto line = std::make_shared<UIView>(CGRect { 0, 0, kColumns * kColumn, 120 });
    for (int i = 0; i < kColumns; ++i) {
        auto marker = std::make_shared<UIView>(CGRect { i * kColumn + 10, 20.0 + (i * 37) % 80, 10, 10 });
        marker->setBackgroundColor(shade(i));
        marker->layer().setCornerRadius(5);
        auto value = std::make_shared<UILabel>(CGRect { -6, 10, 22, 10 });
        value->setText(std::to_string(120 + i));
        marker->addSubview(value);
        line->addSubview(marker);
    }
    plot->addSubview(line);
    auto strip = std::make_shared<UIScrollView>(CGRect { 30, 140, 180, 24 });
    strip->setShowsHorizontalScrollIndicator(false);
    strip->setContentSize({ kColumns * kColumn, 24 });
    for (int i = 0; i < kColumns; ++i) {
        auto date = std::make_shared<UILabel>(CGRect { i * kColumn, 0, kColumn, 24 });
        date->setText("12-" + std::to_string(i % 30 + 1));
        strip->addSubview(date);
    }
    root->addSubview(plot);
    root->addSubview(strip);
    frame("first frame");
    for (int step = 1; step <= 10; ++step) {
        plot->setContentOffset({ step * 13.0, 0 });
        strip->setContentOffset({ step * 13.0, 0 });
        EXPECT_EQ(frame("step " + std::to_string(step)), 3) << "step " << step;
    }
    // A marker that changes while the plot scrolls is found where it now shows.
    plot->setContentOffset({ 90, 0 });
    strip->setContentOffset({ 90, 0 });
    line->subviews()[5]->setBackgroundColor(UIColor::redColor());
    EXPECT_EQ(frame("a marker recoloured"), 5);
}

// The extents below a scrolled list follow a move of its parent in the same frame, and under a
// scaled or turned parent they move by the step as it shows, so that later frames find the rows
// where they are.
TEST_F(UIDamageWalk, AListScrolledUnderAMovedOrTransformedParentIsFoundWhereItShows)
{
    struct Case {
        const char* name;
        std::function<void(UIView&)> move;
    };
    const Case cases[] = {
        { "moved aside", [](UIView& v) { v.setFrame(v.frame().offsetBy(70, 30)); } },
        { "scaled", [](UIView& v) { v.setTransform(CGAffineTransform::makeScale(0.5, 0.5)); } },
        { "turned", [](UIView& v) { v.setTransform(CGAffineTransform::makeRotation(0.2)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        auto holder = std::make_shared<UIView>(CGRect { 0, 0, kSide, kSide });
        root->addSubview(holder);
        auto list = addList({ 10, 20, 150, 150 }, 60);
        holder->addSubview(list);
        frame("first frame");
        c.move(*holder);
        list->setContentOffset({ 0, 40 });
        frame("moved and scrolled");
        labels[3]->setText("改过的一行");
        frame("a row's label");
        list->setContentOffset({ 0, 75 });
        frame("scrolled again");
        rows[4]->setBackgroundColor(UIColor::redColor());
        frame("a row recoloured");
    }
}

} // namespace sf::test

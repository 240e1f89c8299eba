/*
 * Draws the training badge (a ChartView) alone at scale 2 and reads pixels on a ring of radius
 * 46.5 around its centre. Each end angle has a set of angles that must be white and a set that
 * must keep the light ring colour. It also opens AddSportViewController in the widgets fixture's
 * navigation to check the table rows, the cell layout and the last-row add entry, and drives its
 * refresh views until paging stops. Each render is also written as a PNG under the binary
 * directory.
 */
#include "widgets/WidgetsFixture.h"

#include <cmath>
#include <numbers>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "training/AddSportViewController.h"
#include "training/ChartView.h"
#include "training/personlPlanCell.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

namespace widgets_test {
namespace {

// The badge drawn alone at scale 2; the colour on the ring at an angle (degrees clockwise from three o'clock).
class Badge : public ::testing::Test {
protected:
    // Sets the end angle and marks the round view for display, so the render draws the new arc.
    // The renderer is returned so the caller can read pixels after the PNG is written.
    std::unique_ptr<sf::UIRenderer> draw(float endAngle, const std::string& file)
    {
        auto badge = std::make_shared<ChartView>(sf::CGRect { 0, 0, 100, 100 });
        badge->drwaRoundView->setEneAng(endAngle);
        badge->drwaRoundView->setNeedsDisplay();
        auto renderer = std::make_unique<sf::UIRenderer>(sf::CGSize { 100, 100 }, 2);
        renderer->render(*badge);
        renderer->writePNG(std::string(SCHOOLFIT_BINARY_DIR) + "/" + file);
        return renderer;
    }
    // Turns degrees into radians and a point 46.5 from (50, 50). Because y grows downwards,
    // positive angles turn clockwise, so 90 gives (50, 96.5), the bottom of the ring.
    static sf::UIColor onRing(const sf::UIRenderer& renderer, double degrees)
    {
        const double a = degrees * std::numbers::pi / 180;
        return renderer.colorAt({ 50 + 46.5 * std::cos(a), 50 + 46.5 * std::sin(a) });
    }
};

TEST_F(Badge, ArcRunsClockwiseFromThreeOClockToTheEndAngle)
{
    const sf::UIColor accent = PreHelper::colorWithHexString("43d8de");
    const sf::UIColor ring = PreHelper::colorWithHexString("98e4e4");
    struct Case {
        float end;
        std::vector<double> white;
        std::vector<double> light;
    };
    // Angles below each end angle must be white and angles past it the light ring colour. At 360
    // the whole ring is white, so no light angle is listed.
    const Case cases[] = {
        { 90, { 10, 45, 80 }, { 120, 180, 270, 330 } },
        { 180, { 10, 90, 170 }, { 200, 270, 330 } },
        { 360, { 10, 90, 180, 270, 330 }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        auto shot = draw(c.end, "training-badge-" + std::to_string(static_cast<int>(c.end)) + ".png");
        EXPECT_EQ(shot->colorAt({ 50, 50 }), accent) << "the disc";
        // (1, 1) lies about 69 points from the centre, outside the 50-point circle, so it must be
        // fully transparent.
        EXPECT_EQ(shot->colorAt({ 1, 1 }).alpha(), 0) << "clipped to a circle";
        for (double angle : c.white)
            EXPECT_EQ(onRing(*shot, angle), sf::UIColor::whiteColor()) << angle;
        for (double angle : c.light)
            EXPECT_EQ(onRing(*shot, angle), ring) << angle;
    }
    // Read without setEneAng, the default end angle is 90.
    EXPECT_EQ(ChartView({ 0, 0, 100, 100 }).drwaRoundView->eneAng(), 90) << "a new badge shows a quarter";
}

class AddItemList : public WidgetsTest {
protected:
    // Pushes without animation, lets half a second pass and lays out the window so the table's
    // cells exist before a test reads them.
    std::shared_ptr<AddSportViewController> open()
    {
        auto screen = std::make_shared<AddSportViewController>();
        navigation->pushViewController(screen, false);
        advance(0.5);
        window->layoutIfNeeded();
        return screen;
    }
};

TEST_F(AddItemList, ElevenRowsCheckedFirstAddLast)
{
    auto screen = open();
    auto& table = *screen->ZXTableView;
    ASSERT_EQ(table.numberOfSections(), 1);
    ASSERT_EQ(table.numberOfRowsInSection(0), 11);
    EXPECT_EQ(table.rectForRowAtIndexPath({ 0, 0 }).size.height, 60);
    EXPECT_EQ(table.rectForHeaderInSection(0).size.height, 38);
    EXPECT_EQ(screen->title(), "");
    auto first = std::dynamic_pointer_cast<personlPlanCell>(table.cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(first);
    auto* check = ctx.within(*first).findAs<sf::UIImageView>("icon_chose");
    ASSERT_TRUE(check);
    ASSERT_TRUE(check->image());
    EXPECT_EQ(check->image()->name(), "icon_chose");
    EXPECT_EQ(check->frame().size, (sf::CGSize { 20, 20 }));
    auto middle = std::dynamic_pointer_cast<personlPlanCell>(table.cellForRowAtIndexPath({ 0, 5 }));
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->accessoryType(), sf::UITableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(middle->sportimageview->frame(), sf::CGRect(10, 10, 40, 40));
    // The label starts at x 72, is half of a 375-point width wide and fills the 60-point row.
    EXPECT_EQ(middle->sportInfoLb->frame(), sf::CGRect(72, 0, 375 * 0.5, 60));

    // Scrolling to the largest offset and laying out again brings row 10 into the table before its
    // cell is fetched. The offset goes back to the top before the screenshot.
    table.setContentOffset(table.maximumContentOffset());
    window->layoutIfNeeded();
    auto last = std::dynamic_pointer_cast<personlPlanCell>(table.cellForRowAtIndexPath({ 0, 10 }));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->sportInfoLb->text(), "添加项目");
    EXPECT_EQ(last->sportInfoLb->textColor(), PreHelper::colorWithHexString("43d8de"));
    EXPECT_EQ(last->accessoryType(), sf::UITableViewCellAccessoryType::None);
    ASSERT_TRUE(last->imageView()->image());
    EXPECT_EQ(last->imageView()->image()->name(), "icon_increase_1");
    table.setContentOffset({ 0, 0 });
    ASSERT_TRUE(writeScreenshot("training-add-item-list.png"));
}

TEST_F(AddItemList, FourthLoadInARowReportsNoMoreData)
{
    auto screen = open();
    auto& table = *screen->ZXTableView;
    // Adding the refresh views starts a header refresh, which has loaded page 1 after one second.
    // Two more loads reach page 3. The next one leaves the page at 3 and puts the footer in
    // NoMoreData, making four loads counting the header's.
    screen->addRefreshViews(table);
    advance(1);
    ASSERT_TRUE(table.refreshFooter());
    EXPECT_EQ(screen->pageNum(), 1) << "the header refreshed once at once";
    screen->loadData();
    screen->loadData();
    EXPECT_EQ(screen->pageNum(), 3);
    screen->loadData();
    EXPECT_EQ(table.refreshFooter()->state(), sf::UIRefreshState::NoMoreData);
    EXPECT_EQ(screen->pageNum(), 3);
}

} // namespace
} // namespace widgets_test

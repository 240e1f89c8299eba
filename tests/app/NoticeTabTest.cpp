/*
 * Opens the notice screen in the widget fixture and checks its table: ten fixed rows under one day
 * header whatever the data array holds, row and header sizes, one cell's text, image and layout,
 * deselection after a tap, and that a pull-down resets the page count once loading has run out.
 */
#include "widgets/WidgetsFixture.h"

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "app/NoticeTableViewCell.h"
#include "app/NoticeViewController.h"
#include "ui/scroll/UIRefreshFooter.h"

namespace widgets_test {
namespace {

class NoticeTab : public WidgetsTest {
protected:
    std::shared_ptr<NoticeViewController> open()
    {
        // Pushed without animation, then time is advanced and layout run so the table has its
        // frame before it is inspected.
        auto screen = std::make_shared<NoticeViewController>();
        navigation->pushViewController(screen, false);
        advance(0.5);
        window->layoutIfNeeded();
        return screen;
    }
};

TEST_F(NoticeTab, TenPlaceholderNoticesUnderTheDayHeader)
{
    auto screen = open();
    EXPECT_EQ(screen->title(), "通知｜作业");
    auto& list = *screen->noticeTableView;
    // Full width, and the window height less 64.
    EXPECT_EQ(list.frame(), sf::CGRect(0, 0, 375, 667 - 64));
    // A value appended to the data array and reloaded must not change the row count.
    list.ReMenZiXunArr.append(sf::Value("不会显示"));
    list.ZXTableView->reloadData();
    auto& table = *list.ZXTableView;
    ASSERT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 10) << "whatever the row array holds";
    EXPECT_EQ(table.rectForRowAtIndexPath({ 0, 0 }).size.height, 85);
    EXPECT_EQ(table.rectForHeaderInSection(0).size.height, 36);
    auto header = table.headerViewForSection(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->backgroundColor(), PreHelper::colorWithHexString("dbdbdb"));
    auto cell = std::dynamic_pointer_cast<NoticeTableViewCell>(table.cellForRowAtIndexPath({ 0, 2 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->contentLb->text(), "背诵唐诗");
    EXPECT_EQ(cell->pulishLb->frame(), sf::CGRect(80, 57, 375 - 91, 12));
    ASSERT_TRUE(cell->imageview->image());
    EXPECT_EQ(cell->imageview->image()->name(), "icon_notice_2");
    EXPECT_FALSE(cell->tagLb->superview());
    EXPECT_FALSE(table.refreshHeader()) << "nothing installs the refresh controls";

    EXPECT_TRUE(ctx.isShown("今天 星期一"));
    ctx.tap(*cell);
    EXPECT_FALSE(table.indexPathForSelectedRow()) << "a tapped row is deselected";
    ASSERT_TRUE(writeScreenshot("app-notice-tab.png"));
}

TEST_F(NoticeTab, PullDownStartsTheCountAgain)
{
    auto screen = open();
    auto& list = *screen->noticeTableView;
    // The refresh controls are added by hand, since nothing installs them on the screen.
    list.addRefreshViews(*list.ZXTableView);
    advance(1);
    EXPECT_EQ(list.pageNum(), 1);
    // Three more loads leave the footer in its no-more-data state.
    list.loadData();
    list.loadData();
    list.loadData();
    EXPECT_EQ(list.ZXTableView->refreshFooter()->state(), sf::UIRefreshState::NoMoreData);
    // Starting the header's refresh sets the page number back to 1.
    list.ZXTableView->refreshHeader()->beginRefreshing();
    advance(1);
    EXPECT_EQ(list.pageNum(), 1) << "a pull-down counts from the start";
}

} // namespace
} // namespace widgets_test

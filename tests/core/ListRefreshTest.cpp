// The pull-to-refresh template the list screens carry: counting pages without fetching, and
// refresh blocks that keep nothing alive.
#include "CommonProject/Src/Helper/ListPaging.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"
#include "ui/scroll/UITableView.h"
#include "widgets/WidgetsFixture.h"

namespace widgets_test {
namespace {

// A list screen built on the template, owning the table its refresh views are added to.
struct ListScreen : ListRefreshTemplate {
    std::shared_ptr<sf::UITableView> table { std::make_shared<sf::UITableView>(sf::CGRect { 0, 64, 375, 500 }) };
};

class ListRefresh : public WidgetsTest { };

TEST_F(ListRefresh, APullDownStartsAtOnceAndTheFooterRunsOutAfterThreePages)
{
    auto list = std::make_unique<ListScreen>();
    opener->view()->addSubview(list->table);
    list->addRefreshViews(*list->table);
    // One tick lets the refresh started by adding the views run through: page 1 is loaded and the
    // header is idle again.
    advance(1);
    EXPECT_EQ(list->pageNum(), 1);
    EXPECT_EQ(list->table->refreshHeader()->state(), sf::UIRefreshState::Idle);

    list->loadData();
    list->loadData();
    EXPECT_EQ(list->pageNum(), 3);
    EXPECT_EQ(list->table->refreshFooter()->state(), sf::UIRefreshState::Idle);
    // After the third page the footer reports no more data and the page count stays at 3.
    list->loadData();
    EXPECT_EQ(list->pageNum(), 3);
    EXPECT_EQ(list->table->refreshFooter()->state(), sf::UIRefreshState::NoMoreData);

    // A pull-down resets the count to the first page.
    list->table->refreshHeader()->beginRefreshing();
    advance(1);
    EXPECT_EQ(list->pageNum(), 1) << "a pull-down counts from the start";
    list->table->removeFromSuperview();
}

TEST_F(ListRefresh, TheBlocksOutliveTheirListHarmlessly)
{
    auto list = std::make_unique<ListScreen>();
    auto table = list->table;
    opener->view()->addSubview(table);
    list->addRefreshViews(*table);
    advance(1);
    // The list is released while the table keeps its refresh views. Starting a refresh now must
    // not touch the freed list, and EndRefresh, called on the table alone, still brings the header
    // back to idle.
    list.reset();
    table->refreshHeader()->beginRefreshing();
    advance(1);
    ListRefreshTemplate::EndRefresh(*table);
    EXPECT_EQ(table->refreshHeader()->state(), sf::UIRefreshState::Idle);
    table->removeFromSuperview();
}

} // namespace
} // namespace widgets_test

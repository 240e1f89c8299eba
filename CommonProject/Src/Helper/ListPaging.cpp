/*
 * Counts pages for lists that fetch nothing: each header or footer pull calls a load that advances
 * pageNum and ends both controls, and from page 3 on the footer reports no more data.
 * ListRefreshTemplate wires this to a single table.
 */
#include "CommonProject/Src/Helper/ListPaging.h"

#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"
#include "ui/scroll/UITableView.h"

void ListPaging::addRefreshViews(sf::UITableView& tableView, std::function<void(bool fromTop)> load)
{
    tableView.setRefreshHeader(sf::UIRefreshHeader::headerWithRefreshingBlock([load] { load(true); }));
    // Starting the header at once triggers the first load (fromTop) as soon as the views are
    // installed.
    tableView.refreshHeader()->beginRefreshing();
    tableView.setRefreshFooter(sf::UIRefreshFooter::footerWithRefreshingBlock([load] { load(false); }));
}

void ListPaging::loadData(sf::UITableView* tableView)
{
    // pageNum 0, 1 and 2 each advance once; at 3 the footer is told there is no more data.
    if (pageNum > 2) {
        if (tableView && tableView->refreshFooter())
            tableView->refreshFooter()->endRefreshingWithNoMoreData();
        return;
    }
    ++pageNum;
    EndRefresh(tableView);
}

void ListPaging::EndRefresh(sf::UITableView* tableView)
{
    if (!tableView)
        return;
    if (auto* header = tableView->refreshHeader())
        header->endRefreshing();
    if (auto* footer = tableView->refreshFooter())
        footer->endRefreshing();
}

void ListRefreshTemplate::addRefreshViews(sf::UITableView& tableView)
{
    m_refreshTable = sf::sharedFrom(&tableView);
    ListPaging::addRefreshViews(tableView,
        [paging = std::weak_ptr<ListPaging>(m_paging), table = m_refreshTable](bool fromTop) {
            auto counter = paging.lock();
            if (!counter)
                return;
            if (fromTop)
                counter->pageNum = 0;
            counter->loadData(table.lock().get());
        });
}

void ListRefreshTemplate::loadData()
{
    m_paging->loadData(m_refreshTable.lock().get());
}

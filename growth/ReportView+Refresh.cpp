/*
 * Installs pull-to-refresh and load-more; a pull from the top resets the page counter before
 * reloading, and the weak reference never keeps the view alive.
 */
#include "CommonProject/Src/Helper/ListPaging.h"
#include "growth/ReportView.h"

void ReportView::addRefreshViews(sf::UITableView& tableView)
{
    std::weak_ptr<ReportView> weak = sf::sharedFrom(this);
    ListPaging::addRefreshViews(tableView, [weak](bool fromTop) {
        if (auto self = weak.lock()) {
            if (fromTop)
                self->pageNum = 0;
            self->loadData();
        }
    });
}

void ReportView::EndRefresh(sf::UITableView& tableView)
{
    ListPaging::EndRefresh(&tableView);
}

#pragma once

#include <functional>
#include <memory>

namespace sf {
class UITableView;
}

// The page counting that the mock-up lists share: a pull-down starts again from page 0, and
// after three loads the footer reports that there is no more data. Nothing is fetched.
class ListPaging {
public:
    int pageNum { 0 };

    // Installs the pull-down header (pageNum = 0, then load) and starts it at once, and the
    // load-more footer (load). The blocks hold the owner weakly through `load`.
    static void addRefreshViews(sf::UITableView& tableView, std::function<void(bool fromTop)> load);
    // One load: no more data after page 2, else the next page and both controls end.
    void loadData(sf::UITableView* tableView);
    static void EndRefresh(sf::UITableView* tableView);
};

// The same template as a part of a list screen: its table comes with addRefreshViews, and the
// refresh blocks hold the counter and the table weakly, so they keep neither the screen alive.
class ListRefreshTemplate {
public:
    void addRefreshViews(sf::UITableView& tableView);
    void loadData();
    static void EndRefresh(sf::UITableView& tableView) { ListPaging::EndRefresh(&tableView); }
    int pageNum() const { return m_paging->pageNum; }

private:
    std::shared_ptr<ListPaging> m_paging { std::make_shared<ListPaging>() };
    std::weak_ptr<sf::UITableView> m_refreshTable;
};

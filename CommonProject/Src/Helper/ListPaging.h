#pragma once

#include <functional>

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

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Value.h"
#include "ui/scroll/UITableView.h"

// Serves a table's rows from an array: type 0 is one section whose rows are `items`; type 1
// is grouped, `items` a list of sections that each list their rows. A block fills each cell.
class CommonTableViewArrayDataSource : public sf::UITableViewDataSource {
public:
    using CellConfigureBlock = std::function<void(const std::shared_ptr<sf::UITableViewCell>& cell,
        const std::optional<sf::Value>& item)>;

    CommonTableViewArrayDataSource(long tableViewType, sf::Value items, std::string cellReusedIdentifier,
        CellConfigureBlock cellConfigureBlock);

    long tableViewType { 0 };
    sf::Value items;
    std::string cellReusedID;
    CellConfigureBlock cellConfigureBlock;

    // The row's item; none for a type other than 0 and 1.
    std::optional<sf::Value> itemAtIndexPath(const sf::NSIndexPath& indexPath) const;

    int numberOfSectionsInTableView(sf::UITableView&) override;
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
};

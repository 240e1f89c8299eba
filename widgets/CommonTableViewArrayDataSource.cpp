/*
 * Answers a table's data source questions from one value array. Type 0 is a single section indexed
 * by row, and type 1 indexes by section and then row. Each dequeued cell, or a new plain one, is
 * passed with its item to the configure block.
 */
#include "widgets/CommonTableViewArrayDataSource.h"

CommonTableViewArrayDataSource::CommonTableViewArrayDataSource(long type, sf::Value itemList, std::string identifier,
    CellConfigureBlock block)
{
    tableViewType = type;
    items = std::move(itemList);
    cellReusedID = std::move(identifier);
    cellConfigureBlock = std::move(block);
}

std::optional<sf::Value> CommonTableViewArrayDataSource::itemAtIndexPath(const sf::NSIndexPath& indexPath) const
{
    // Type 0 ignores the section.
    if (tableViewType == 0)
        return items[indexPath.row];
    if (tableViewType == 1)
        return items[indexPath.section][indexPath.row];
    return std::nullopt;
}

int CommonTableViewArrayDataSource::numberOfSectionsInTableView(sf::UITableView&)
{
    // Every type except 1 reports one section.
    return tableViewType == 1 ? static_cast<int>(items.count()) : 1;
}

int CommonTableViewArrayDataSource::numberOfRowsInSection(sf::UITableView&, int section)
{
    if (tableViewType == 1)
        return static_cast<int>(items[section].count());
    // Types other than 1 report items.count() rows, though any type but 0 yields no item.
    return static_cast<int>(items.count());
}

std::shared_ptr<sf::UITableViewCell> CommonTableViewArrayDataSource::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(cellReusedID);
    // A table without a cell registered under the identifier still gets a plain cell.
    if (!cell)
        cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, cellReusedID);
    if (cellConfigureBlock)
        cellConfigureBlock(cell, itemAtIndexPath(indexPath));
    return cell;
}

#pragma once

#include <memory>

#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewCell.h"

// The grouped table every account screen lists its rows in: clear background, the owner as
// delegate and data source (both held weakly by the table).
template <typename Owner>
std::shared_ptr<sf::UITableView> makeGroupedTable(const sf::CGRect& frame, const std::shared_ptr<Owner>& owner)
{
    auto table = std::make_shared<sf::UITableView>(frame, sf::UITableViewStyle::Grouped);
    table->setBackgroundColor(sf::UIColor::clearColor());
    table->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(owner));
    table->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(owner));
    return table;
}

// Rows are built anew each time: a cell the table hands back for reuse is dropped.
inline void dropReusedCell(sf::UITableView& tableView)
{
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
}

namespace sf {
class Value;
}

// The reply to a swipe delete: no Result object shows the header's "msg" as info and a refusal
// its "msg" (neither when empty); an accepted delete shows nothing. True when accepted.
bool removalAccepted(const sf::Value& reply);

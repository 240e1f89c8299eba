#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>

namespace sf {

class UITableView;
class UITableViewCell;

// A row's place in a table: its section, then its row within the section.
struct NSIndexPath {
    int section { 0 };
    int row { 0 };

    static NSIndexPath indexPathForRow(int row, int section) { return { section, row }; }
    auto operator<=>(const NSIndexPath&) const = default;
};

enum class UITableViewCellEditingStyle { None = 0,
    Delete = 1,
    Insert = 2 };

// Where a table's rows come from. Held weakly by the table.
class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(UITableView&) { return 1; }
    virtual int numberOfRowsInSection(UITableView&, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) = 0;
    // A plain text header for a section that has no header view.
    virtual std::optional<std::string> titleForHeaderInSection(UITableView&, int section) { return std::nullopt; }

    // Rows can be swiped to delete only where this says yes.
    virtual bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) { return false; }
    // The delete button of a swiped row was tapped; the source removes the row and tells the table.
    virtual void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath&) { }
};

} // namespace sf

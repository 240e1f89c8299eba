#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/graphics/Geometry.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/scroll/UITableViewDataSource.h"

namespace sf {

class UITableView;
class UIView;

// What a table asks about sizes and headers and tells about selection. Every method is
// optional: an empty answer leaves the table's own setting (rowHeight, sectionHeaderHeight...).
// Held weakly by the table, which also reports scrolling to it.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath&) { return std::nullopt; }
    virtual std::optional<CGFloat> heightForHeaderInSection(UITableView&, int section) { return std::nullopt; }
    virtual std::optional<CGFloat> heightForFooterInSection(UITableView&, int section) { return std::nullopt; }
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int section) { return nullptr; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int section) { return nullptr; }

    virtual void didSelectRowAtIndexPath(UITableView&, const NSIndexPath&) { }

    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, const NSIndexPath&)
    {
        return UITableViewCellEditingStyle::Delete;
    }
    virtual std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&)
    {
        return std::nullopt;
    }
};

} // namespace sf

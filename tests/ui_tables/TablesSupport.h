/*
 * Gives table-view tests a scripted partner. ListSource answers the table's data source and
 * delegate questions from plain public fields, and records most questions in order. TableScene
 * builds a root view holding a table that is wired to one ListSource. Tests set the heights, the
 * editable flag or the delete title before the table asks. They then read log, selected, committed
 * and scrollLog to see which calls came and in what order. An optional left unset is handed back
 * to the table as an empty optional.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/UITestSupport.h"
#include "ui/scroll/UITableView.h"

namespace sf::test {

// A data source and delegate over a list of row counts per section that writes every
// question the table asks into a log.
class ListSource : public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit ListSource(std::vector<int> rows)
        : rows(std::move(rows))
    {
    }

    // One entry per section, each holding that section's row count; the section count is the
    // vector's size.
    std::vector<int> rows;
    // Only the section, row, cell, height and header view questions are written here, as strings
    // such as "rows 1" or "cell 0.2". Edit, commit, select and delete-title calls leave no entry.
    std::vector<std::string> log;
    // Each height is returned to the table exactly as stored.
    std::optional<CGFloat> rowHeight;
    std::optional<CGFloat> headerHeight;
    std::optional<CGFloat> footerHeight;
    bool editable { false };
    std::optional<std::string> deleteTitle;
    std::vector<NSIndexPath> selected;
    std::vector<NSIndexPath> committed;

    // Formats a path as section.row, so section 1 row 3 gives "1.3".
    static std::string text(const NSIndexPath& p) { return std::to_string(p.section) + "." + std::to_string(p.row); }

    int numberOfSectionsInTableView(UITableView&) override
    {
        log.push_back("sections");
        return static_cast<int>(rows.size());
    }
    int numberOfRowsInSection(UITableView&, int section) override
    {
        log.push_back("rows " + std::to_string(section));
        // at() throws std::out_of_range if the table asks about a section past the end of rows.
        return rows.at(section);
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath& p) override
    {
        log.push_back("cell " + text(p));
        // A new cell is made on every call, so no cell object is shared between rows.
        auto cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, "Cell");
        // The label reads, for example, "row 0.2" for section 0 row 2.
        cell->textLabel()->setText("row " + text(p));
        return cell;
    }
    bool canEditRowAtIndexPath(UITableView&, const NSIndexPath&) override { return editable; }
    void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, const NSIndexPath& p) override { committed.push_back(p); }

    std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& p) override
    {
        log.push_back("height " + text(p));
        return rowHeight;
    }
    std::optional<CGFloat> heightForHeaderInSection(UITableView&, int s) override
    {
        log.push_back("header height " + std::to_string(s));
        return headerHeight;
    }
    std::optional<CGFloat> heightForFooterInSection(UITableView&, int s) override
    {
        log.push_back("footer height " + std::to_string(s));
        return footerHeight;
    }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int s) override
    {
        log.push_back("header view " + std::to_string(s));
        auto view = std::make_shared<UIView>();
        // The tag is 100 plus the section, so section 2's header can be found with
        // viewWithTag(102).
        view->setTag(100 + s);
        return view;
    }
    void didSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override { selected.push_back(p); }
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(UITableView&, const NSIndexPath&) override
    {
        return deleteTitle;
    }

    // Scroll delegate calls go to their own log, so layout questions and drag events are checked
    // apart.
    std::vector<std::string> scrollLog;
    void scrollViewWillBeginDragging(UIScrollView&) override { scrollLog.push_back("willBegin"); }
    void scrollViewDidEndDragging(UIScrollView&, bool decelerate) override
    {
        // Records whether the drag ended with deceleration still to come.
        scrollLog.push_back(decelerate ? "endDrag decelerate" : "endDrag");
    }
    void scrollViewDidEndDecelerating(UIScrollView&) override { scrollLog.push_back("endDecelerating"); }
    void scrollViewDidEndScrollingAnimation(UIScrollView&) override { scrollLog.push_back("endAnimation"); }
};

// A 320 x 200 table in a root view, wired to a list source.
struct TableScene {
    std::shared_ptr<UIView> root;
    std::shared_ptr<UITableView> table;
    std::shared_ptr<ListSource> source;

    // Plain unless a style is given; the table sits at the top-left of a taller 320 x 480 root
    // view.
    TableScene(std::vector<int> rows, UITableViewStyle style = UITableViewStyle::Plain)
        : root(std::make_shared<UIView>(CGRect { 0, 0, 320, 480 }))
        , table(std::make_shared<UITableView>(CGRect { 0, 0, 320, 200 }, style))
        , source(std::make_shared<ListSource>(std::move(rows)))
    {
        // The same object serves as both data source and delegate.
        table->setDataSource(source);
        table->setDelegate(source);
        root->addSubview(table);
    }
};

} // namespace sf::test

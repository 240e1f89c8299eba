// Deleting and inserting rows in place: the cells that stay move to their new rows in a
// short animation, deleted cells fade out and new ones fade in.
#include <algorithm>
#include <set>

#include "ui/scroll/UITableView.h"

namespace sf {

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation)
{
    updateRows(indexPaths, true, animation);
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation)
{
    updateRows(indexPaths, false, animation);
}

// Checks the change against the source's new counts, moves surviving cells to their new paths,
// shifts the selection, lays out again and animates the difference. Any mismatch falls back to
// reloadData.
void UITableView::updateRows(const std::vector<NSIndexPath>& indexPaths, bool deleting, UITableViewRowAnimation animation)
{
    if (!m_loaded) {
        reloadData();
        return;
    }
    // The set sorts the paths and drops duplicates, which both the count check and the shift below
    // rely on.
    std::set<NSIndexPath> changed(indexPaths.begin(), indexPaths.end());
    auto sections = queryLayout();
    // The source must already hold the new rows; when its counts do not add up the table
    // shows what the source says instead of guessing.
    bool consistent = sections.size() == m_sections.size();
    for (std::size_t s = 0; consistent && s < sections.size(); ++s) {
        int before = static_cast<int>(m_sections[s].rowHeights.size());
        int count = 0;
        for (auto& p : changed) {
            // Deleted rows must exist in the old count and inserted rows in the new one. Example:
            // with 5 rows, deleting rows 1 and 3 needs the source to report 3.
            bool inRange = deleting ? (p.row >= 0 && p.row < before) : (p.row >= 0 && p.row < static_cast<int>(sections[s].rowHeights.size()));
            if (p.section == static_cast<int>(s) && inRange)
                ++count;
            else if (p.section == static_cast<int>(s))
                consistent = false;
        }
        if (static_cast<int>(sections[s].rowHeights.size()) != before + (deleting ? -count : count))
            consistent = false;
    }
    for (auto& p : changed)
        if (p.section < 0 || p.section >= static_cast<int>(sections.size()))
            consistent = false;
    if (!consistent) {
        reloadData();
        return;
    }
    hideDeleteConfirmation();
    rowTouchCancelled();

    // Where each remaining row goes.
    auto moved = [&](const NSIndexPath& p) {
        // When deleting, a row moves up once per deleted row above it. When inserting, the sorted
        // inserts at or above the row's position so far push it down: old row 1, with rows 1 and 2
        // inserted, goes to 3.
        int shift = 0;
        for (auto& c : changed) {
            if (c.section != p.section)
                continue;
            if (deleting && c.row < p.row)
                --shift;
            if (!deleting && c.row <= p.row + shift)
                ++shift;
        }
        return NSIndexPath { p.section, p.row + shift };
    };
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> cells;
    std::vector<std::shared_ptr<UITableViewCell>> leaving;
    for (auto& [path, cell] : m_cells) {
        if (deleting && changed.count(path))
            leaving.push_back(cell);
        else
            cells[moved(path)] = cell;
    }
    if (m_selected) {
        if (deleting && changed.count(*m_selected))
            m_selected.reset();
        else
            m_selected = moved(*m_selected);
    }
    // Frames are read before applyLayout moves any rows.
    std::map<NSIndexPath, CGRect> oldFrames;
    for (auto& [path, cell] : cells)
        oldFrames[path] = cell->frame();
    m_cells = std::move(cells);
    for (auto& [section, view] : m_headerViews)
        if (view)
            view->removeFromSuperview();
    for (auto& [section, view] : m_footerViews)
        if (view)
            view->removeFromSuperview();
    // Section rects may have moved, so their views are dropped; tile builds them again.
    m_headerViews.clear();
    m_footerViews.clear();
    applyLayout(std::move(sections));

    // Without a shared_ptr owner, the table skips animation.
    bool animate = animation != UITableViewRowAnimation::None && !weak_from_this().expired();
    // Rows that had cells before tile; any cell tile adds is new and fades in.
    std::set<NSIndexPath> before;
    for (auto& [path, cell] : m_cells)
        before.insert(path);
    tile();
    if (!animate) {
        for (auto& cell : leaving)
            cell->removeFromSuperview();
        return;
    }
    // Cells that stay start from where they were; new ones fade in.
    for (auto& entry : m_cells) {
        const auto& path = entry.first;
        auto& cell = entry.second;
        CGRect target = cell->frame();
        auto old = oldFrames.find(path);
        // The start state is set without animation, and then the cell animates to the frame tile
        // gave it.
        UIView::performWithoutAnimation([&] {
            if (old != oldFrames.end())
                cell->setFrame(old->second);
            else if (!before.count(path))
                cell->setAlpha(0);
        });
        UIView::animateWithDuration(rowAnimationDuration, [&] {
            cell->setFrame(target);
            cell->setAlpha(1);
        });
    }
    for (auto& cell : leaving) {
        // Deleted cells fade behind the rows moving over them. The completion holds each cell
        // weakly and removes it once the fade ends, if it still exists.
        sendSubviewToBack(cell.get());
        auto weakCell = weakFrom(cell.get());
        UIView::animateWithDuration(
            rowAnimationDuration, [&] { cell->setAlpha(0); }, [weakCell](bool) {
            if (auto gone = weakCell.lock())
                gone->removeFromSuperview(); });
    }
}

} // namespace sf

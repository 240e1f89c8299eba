// Keeping cells, headers and footers for exactly the rows and sections in view.
#include <algorithm>

#include "ui/scroll/UITableView.h"

namespace sf {

namespace {

// Opaque, so rows scrolling under a pinned plain-style header do not show through it.
const UIColor kPlainHeaderBackground { 247.0 / 255, 247.0 / 255, 247.0 / 255, 1 };
const UIColor kGroupedHeaderText { 109.0 / 255, 109.0 / 255, 114.0 / 255, 1 };

// Half-open test: a span only touching an edge of `visible` is out. Example: top 100, height 44,
// visible from 144 gives 144 > 144 false.
bool overlaps(CGFloat top, CGFloat height, const CGRect& visible)
{
    return top < visible.maxY() && top + height > visible.minY();
}

// The table's own header for a section title: the title keeps a margin at either side. A header
// view that a delegate supplies lays out its own subviews.
class TitleHeaderView : public UIView {
public:
    explicit TitleHeaderView(std::shared_ptr<UILabel> label)
        : m_label(std::move(label))
    {
        addSubview(m_label);
    }
    // Set on every layout, so the label follows the header's width. With a width of 320, it runs
    // from x 15 to 305.
    void layoutSubviews() override { m_label->setFrame({ 15, 0, bounds().width() - 30, bounds().height() }); }

private:
    std::shared_ptr<UILabel> m_label;
};

} // namespace

// Returns null when there is no data source or no title, and then the section shows no header
// view.
std::shared_ptr<UIView> UITableView::makeHeaderView(int section)
{
    auto source = dataSource();
    auto title = source ? source->titleForHeaderInSection(*this, section) : std::nullopt;
    if (!title)
        return nullptr;
    auto label = std::make_shared<UILabel>();
    label->setText(*title);
    auto view = std::make_shared<TitleHeaderView>(label);
    if (m_style == UITableViewStyle::Plain) {
        view->setBackgroundColor(kPlainHeaderBackground);
        label->setFont(UIFont::boldSystemFontOfSize(17));
    } else {
        label->setFont(UIFont::systemFontOfSize(13));
        label->setTextColor(kGroupedHeaderText);
    }
    return view;
}

void UITableView::placeSectionViews(int section, const CGRect& visible)
{
    const SectionInfo& info = m_sections[section];
    auto delegate = this->delegate();
    if (info.headerHeight > 0) {
        // try_emplace records the section even when no view results. That null entry stops the
        // delegate and data source from being asked again until tile drops it.
        auto [it, added] = m_headerViews.try_emplace(section);
        if (added) {
            it->second = delegate ? delegate->viewForHeaderInSection(*this, section) : nullptr;
            if (!it->second)
                it->second = makeHeaderView(section);
            if (it->second)
                addSubview(it->second);
        }
        if (auto& view = it->second) {
            CGRect rect = rectForHeaderInSection(section);
            if (m_style == UITableViewStyle::Plain) {
                // Plain headers stay pinned at the top while their section scrolls under them.
                CGFloat pinned = visible.minY() + contentInset().top;
                // The lowest top the header may take, with its bottom at the rows' end. Example:
                // top 100, header 22, rows 200 gives 300. With visible.minY 150 and no inset, the
                // header sits at 150; at 350 it stops at 300 and scrolls away.
                CGFloat bottom = info.top + info.height() - info.footerHeight - info.headerHeight;
                rect.origin.y = std::clamp(pinned, info.top, std::max(info.top, bottom));
            }
            view->setFrame(rect);
        }
    }
    if (info.footerHeight > 0) {
        auto [it, added] = m_footerViews.try_emplace(section);
        if (added) {
            it->second = delegate ? delegate->viewForFooterInSection(*this, section) : nullptr;
            if (it->second)
                addSubview(it->second);
        }
        if (it->second)
            it->second->setFrame(rectForFooterInSection(section));
    }
}

void UITableView::placeCell(const NSIndexPath& indexPath, UITableViewCell& cell)
{
    CGRect rect = rectForRowAtIndexPath(indexPath);
    rect.size.width = bounds().width();
    // A cell with running animations keeps its frame, so a move started by updateRows is not cut
    // short.
    if (!cell.hasAnimations())
        cell.setFrame(rect);
    // Grouped style gives a section's last row a zero inset, so its separator spans the full
    // width.
    bool lastInGroup = m_style == UITableViewStyle::Grouped && indexPath.row == numberOfRowsInSection(indexPath.section) - 1;
    UIEdgeInsets inset = lastInGroup ? UIEdgeInsets {} : m_separatorInset;
    cell.setSeparator(m_separatorStyle == UITableViewCellSeparatorStyle::SingleLine, m_separatorColor, inset);
}

void UITableView::tile()
{
    // Framing and adding subviews below can lead back here. The flag makes nested calls return at
    // once.
    if (!m_loaded || m_tiling)
        return;
    m_tiling = true;
    CGRect visible = bounds();

    // Cells that left the view are dropped, not kept for reuse.
    bool keptAnimating = false;
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        CGRect rect = rectForRowAtIndexPath(it->first);
        // A cell out of view is kept while it animates, so a fade or move from updateRows can
        // finish.
        bool keep = isValid(it->first) && overlaps(rect.minY(), rect.height(), visible);
        if (keep || it->second->hasAnimations()) {
            keptAnimating = keptAnimating || !keep;
            ++it;
            continue;
        }
        // Clears the delete confirmation's row when that row's cell is dropped.
        if (m_deleteRow == it->first)
            m_deleteRow.reset();
        it->second->removeFromSuperview();
        it = m_cells.erase(it);
    }
    auto dropSectionViews = [&](std::map<int, std::shared_ptr<UIView>>& views) {
        for (auto it = views.begin(); it != views.end();) {
            CGRect rect = rectForSection(it->first);
            // Views for sections past the end, or out of view, are dropped.
            if (it->first < numberOfSections() && overlaps(rect.minY(), rect.height(), visible)) {
                ++it;
                continue;
            }
            if (it->second)
                it->second->removeFromSuperview();
            it = views.erase(it);
        }
    };
    dropSectionViews(m_headerViews);
    dropSectionViews(m_footerViews);

    // Sections and rows follow each other down the table: only those in view are looked at.
    auto info = std::upper_bound(m_sections.begin(), m_sections.end(), visible.minY(),
        [](CGFloat y, const SectionInfo& section) { return y < section.top + section.height(); });
    // upper_bound found the first section ending below visible.minY; the loop stops at the first
    // one starting at or below visible.maxY.
    for (; info != m_sections.end() && info->top < visible.maxY(); ++info) {
        const int s = static_cast<int>(info - m_sections.begin());
        if (!overlaps(info->top, info->height(), visible))
            continue;
        addCells(s, visible);
        placeSectionViews(s, visible);
    }
    // Those in view and those still animating out of it.
    for (auto& [path, cell] : m_cells)
        placeCell(path, *cell);
    // Section views go above the cells, so a pinned header covers the rows under it.
    for (auto* views : { &m_headerViews, &m_footerViews })
        for (auto& [section, view] : *views)
            if (view)
                bringSubviewToFront(view.get());
    // A cell kept only while it animates is looked at again by the next layout.
    if (keptAnimating)
        m_tiledBounds.reset();
    else
        m_tiledBounds = visible;
    m_tiling = false;
    UIScrollView::layoutSubviews();
}

void UITableView::addCells(int section, const CGRect& visible)
{
    const SectionInfo& info = m_sections[section];
    const CGFloat rowsTop = info.top + info.headerHeight;
    auto source = dataSource();
    const int rows = static_cast<int>(info.rowHeights.size());
    // Example: rowsTop 100, 44-point rows, visible from 150 gives 50. Row 1, from 144 to 188,
    // comes first. The break stops at the first row starting at or below the bottom.
    for (int r = info.firstRowEndingBelow(visible.minY() - rowsTop); r < rows; ++r) {
        const CGFloat y = rowsTop + info.rowTops[r];
        if (y >= visible.maxY())
            break;
        NSIndexPath path { section, r };
        if (!m_cells.count(path) && overlaps(y, info.rowHeights[r], visible) && source) {
            auto cell = source->cellForRowAtIndexPath(*this, path);
            // A source that gives no cell still gets an empty row rather than a hole.
            if (!cell)
                cell = std::make_shared<UITableViewCell>();
            // A cell the source hands back while it sits in another view is detached first.
            cell->removeFromSuperview();
            // Puts the stored selection back when the selected row scrolls into view again.
            if (m_selected == path)
                cell->setSelected(true);
            addSubview(cell);
            m_cells[path] = cell;
        }
    }
}

} // namespace sf

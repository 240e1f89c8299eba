/*
 * Builds and answers questions about the table's layout. queryLayout asks the data source for
 * section and row counts and the delegate for heights, and applyLayout stacks the sections below
 * the table header and sets the content size. m_sections holds the result, and the rect lookups,
 * index path lookups and tiling all read it. reloadData drops every cell and section view and
 * rebuilds the layout. layoutSubviews loads data on the first layout and otherwise tiles only when
 * the bounds differ from those last tiled. Appearance setters either reload, if they change
 * heights, or only tile again.
 */
#include "ui/scroll/UITableView.h"

#include <algorithm>

namespace sf {

namespace {

// Background for the grouped style; the plain style uses white instead.
const UIColor kGroupedBackground { 239.0 / 255, 239.0 / 255, 244.0 / 255, 1 };

} // namespace

// Example: rowTops {0, 44, 88}, all heights 44. For y 50, upper_bound gives 2, and row 1 ends at
// 88 > 50, so the result is 1. For y -10 it gives 0. For y 200 it gives 3, which is the row count.
int UITableView::SectionInfo::firstRowEndingBelow(CGFloat y) const
{
    // Row r ends at rowTops[r] + rowHeights[r], which is rowTops[r + 1] for all but the last.
    auto it = std::upper_bound(rowTops.begin(), rowTops.end(), y);
    int row = static_cast<int>(it - rowTops.begin());
    // The row before the first top below `y` starts above it and may still reach below it.
    if (row > 0 && rowTops[row - 1] + rowHeights[row - 1] > y)
        --row;
    return row;
}

UITableView::UITableView()
{
    setUp();
}

UITableView::UITableView(const CGRect& frame, UITableViewStyle style)
    : UIScrollView(frame)
    , m_style(style)
{
    setUp();
}

UITableView::~UITableView() = default;

void UITableView::setUp()
{
    setAlwaysBounceVertical(true);
    setBackgroundColor(m_style == UITableViewStyle::Grouped ? kGroupedBackground : UIColor::whiteColor());
    installInteraction();
}

// The same object also becomes the scroll view's delegate. If the table delegate is already gone,
// the scroll view gets an empty pointer.
void UITableView::setDelegate(std::weak_ptr<UITableViewDelegate> delegate)
{
    m_tableDelegate = delegate;
    auto strong = delegate.lock();
    UIScrollView::setDelegate(std::weak_ptr<UIScrollViewDelegate>(strong));
}

// Changing a height rebuilds everything once data is loaded. Before that, the first layout picks
// the new value up.
void UITableView::setRowHeight(CGFloat height)
{
    if (m_rowHeight == height)
        return;
    m_rowHeight = height;
    if (m_loaded)
        reloadData();
}

void UITableView::setSectionHeaderHeight(CGFloat height)
{
    if (m_sectionHeaderHeight == height)
        return;
    m_sectionHeaderHeight = height;
    if (m_loaded)
        reloadData();
}

void UITableView::setSectionFooterHeight(CGFloat height)
{
    if (m_sectionFooterHeight == height)
        return;
    m_sectionFooterHeight = height;
    if (m_loaded)
        reloadData();
}

// applyLayout gets a copy of the current sections, so the rows shift by the new header's height
// without asking the data source again. That height is read from the view's frame when it is set.
void UITableView::setTableHeaderView(std::shared_ptr<UIView> view)
{
    if (m_tableHeaderView == view)
        return;
    if (m_tableHeaderView)
        m_tableHeaderView->removeFromSuperview();
    m_tableHeaderView = std::move(view);
    if (m_tableHeaderView)
        addSubview(m_tableHeaderView);
    applyLayout(m_sections);
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view)
{
    if (m_tableFooterView == view)
        return;
    if (m_tableFooterView)
        m_tableFooterView->removeFromSuperview();
    m_tableFooterView = std::move(view);
    if (m_tableFooterView)
        addSubview(m_tableFooterView);
    applyLayout(m_sections);
}

// Index 0 puts it behind every cell and section view. With interaction off, it takes no touches;
// layoutSubviews sizes it.
void UITableView::setBackgroundView(std::shared_ptr<UIView> view)
{
    if (m_backgroundView == view)
        return;
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) {
        m_backgroundView->setUserInteractionEnabled(false);
        insertSubview(m_backgroundView, 0);
    }
    setNeedsLayout();
}

// tile puts the new separator on each cell through placeCell. Before data is loaded, tile returns
// at once.
void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style)
{
    if (m_separatorStyle == style)
        return;
    m_separatorStyle = style;
    tile();
}

void UITableView::setSeparatorColor(const UIColor& color)
{
    if (m_separatorColor == color)
        return;
    m_separatorColor = color;
    tile();
}

void UITableView::setSeparatorInset(const UIEdgeInsets& inset)
{
    if (m_separatorInset == inset)
        return;
    m_separatorInset = inset;
    tile();
}

// A negative stored height means automatic. Grouped sections get 38 with a title and 28 without;
// plain ones get 22 with a title and none without.
CGFloat UITableView::automaticHeaderHeight(int section)
{
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    auto source = dataSource();
    bool titled = source && source->titleForHeaderInSection(*this, section).has_value();
    if (m_style == UITableViewStyle::Grouped)
        return titled ? 38 : 28;
    return titled ? 22 : 0;
}

CGFloat UITableView::automaticFooterHeight(int)
{
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    return m_style == UITableViewStyle::Grouped ? 10 : 0;
}

// Gives only heights; tops are filled in by applyLayout. Negative counts and heights become 0, and
// a delegate answer of nullopt falls back to the table's defaults. With no data source, the result
// is empty.
std::vector<UITableView::SectionInfo> UITableView::queryLayout()
{
    std::vector<SectionInfo> sections;
    auto source = dataSource();
    if (!source)
        return sections;
    auto delegate = this->delegate();
    int count = std::max(0, source->numberOfSectionsInTableView(*this));
    sections.resize(count);
    for (int s = 0; s < count; ++s) {
        SectionInfo& info = sections[s];
        int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        auto header = delegate ? delegate->heightForHeaderInSection(*this, s) : std::nullopt;
        info.headerHeight = std::max<CGFloat>(0, header ? *header : automaticHeaderHeight(s));
        auto footer = delegate ? delegate->heightForFooterInSection(*this, s) : std::nullopt;
        info.footerHeight = std::max<CGFloat>(0, footer ? *footer : automaticFooterHeight(s));
        info.rowHeights.resize(rows);
        for (int r = 0; r < rows; ++r) {
            auto height = delegate ? delegate->heightForRowAtIndexPath(*this, { s, r }) : std::nullopt;
            info.rowHeights[r] = std::max<CGFloat>(0, height ? *height : m_rowHeight);
        }
    }
    return sections;
}

// Example: a table header of 100, then a section with a header of 22, three 44-point rows and no
// footer. The section gets top 100, rowTops 0/44/88 and rowsHeight 132, and the next section
// starts at 254. Clearing m_tiledBounds makes the next layoutSubviews tile.
void UITableView::applyLayout(std::vector<SectionInfo> sections)
{
    CGFloat y = m_tableHeaderView ? m_tableHeaderView->frame().size.height : 0;
    for (auto& section : sections) {
        section.top = y;
        section.rowTops.resize(section.rowHeights.size());
        CGFloat top = 0;
        for (std::size_t r = 0; r < section.rowHeights.size(); ++r) {
            section.rowTops[r] = top;
            top += section.rowHeights[r];
        }
        section.rowsHeight = top;
        y += section.height();
    }
    m_sections = std::move(sections);
    m_tiledBounds.reset();
    CGFloat width = bounds().width();
    if (m_tableHeaderView)
        m_tableHeaderView->setFrame({ 0, 0, width, m_tableHeaderView->frame().size.height });
    if (m_tableFooterView) {
        m_tableFooterView->setFrame({ 0, y, width, m_tableFooterView->frame().size.height });
        y += m_tableFooterView->frame().size.height;
    }
    setContentSize({ width, y });
    setNeedsLayout();
}

void UITableView::reloadData()
{
    // Set first, so that tile below does not return early and layoutSubviews does not load again.
    m_loaded = true;
    hideDeleteConfirmation();
    m_touchedRow.reset();
    for (auto& [path, cell] : m_cells)
        cell->removeFromSuperview();
    // A section without a footer view keeps an empty slot.
    for (auto* views : { &m_headerViews, &m_footerViews })
        for (auto& [section, view] : *views)
            if (view)
                view->removeFromSuperview();
    // With m_cells emptied, tile asks the data source afresh for every visible row.
    m_cells.clear();
    m_headerViews.clear();
    m_footerViews.clear();
    applyLayout(queryLayout());
    // The selection survives a reload only if its row still exists.
    if (m_selected && !isValid(*m_selected))
        m_selected.reset();
    tile();
}

int UITableView::numberOfRowsInSection(int section) const
{
    // Out-of-range sections count as having no rows; the rect lookups below give an empty rect for
    // them.
    if (section < 0 || section >= numberOfSections())
        return 0;
    return static_cast<int>(m_sections[section].rowHeights.size());
}

bool UITableView::isValid(const NSIndexPath& p) const
{
    return p.section >= 0 && p.section < numberOfSections() && p.row >= 0 && p.row < numberOfRowsInSection(p.section);
}

CGRect UITableView::rectForSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    return { 0, m_sections[section].top, bounds().width(), m_sections[section].height() };
}

CGRect UITableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    return { 0, m_sections[section].top, bounds().width(), m_sections[section].headerHeight };
}

CGRect UITableView::rectForFooterInSection(int section) const
{
    if (section < 0 || section >= numberOfSections())
        return {};
    const SectionInfo& info = m_sections[section];
    // The footer sits directly below the section's last row.
    return { 0, info.top + info.headerHeight + info.rowsHeight, bounds().width(), info.footerHeight };
}

CGRect UITableView::rectForRowAtIndexPath(const NSIndexPath& p) const
{
    if (!isValid(p))
        return {};
    const SectionInfo& info = m_sections[p.section];
    return { 0, info.top + info.headerHeight + info.rowTops[p.row], bounds().width(), info.rowHeights[p.row] };
}

// upper_bound finds the first section starting below the point. The one before it is the only
// section that can hold the point. Points in a header or footer give nullopt. Example: a section
// at 100 with a 22-point header and 44-point rows; y 170 gives 48, which is row 1.
std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) const
{
    // Sections follow each other down the table: the last one starting at or above the point.
    auto after = std::upper_bound(m_sections.begin(), m_sections.end(), point.y,
        [](CGFloat y, const SectionInfo& info) { return y < info.top; });
    if (after == m_sections.begin())
        return std::nullopt;
    const SectionInfo& info = *(after - 1);
    const CGFloat y = point.y - info.top - info.headerHeight;
    if (y < 0 || y >= info.rowsHeight)
        return std::nullopt;
    // The row found starts at or above the point, since the one before it ends there.
    return NSIndexPath { static_cast<int>(after - 1 - m_sections.begin()), info.firstRowEndingBelow(y) };
}

std::shared_ptr<UITableViewCell> UITableView::cellForRowAtIndexPath(const NSIndexPath& indexPath) const
{
    auto it = m_cells.find(indexPath);
    return it == m_cells.end() ? nullptr : it->second;
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const
{
    // Linear scan over the live cells; a cell not held by the table gives nullopt.
    for (auto& [path, c] : m_cells)
        if (c.get() == cell)
            return path;
    return std::nullopt;
}

// Includes cells still fading or moving out of view, in the map's key order.
std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const
{
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (auto& [path, cell] : m_cells)
        cells.push_back(cell);
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows() const
{
    std::vector<NSIndexPath> paths;
    for (auto& [path, cell] : m_cells)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<UIView> UITableView::headerViewForSection(int section) const
{
    auto it = m_headerViews.find(section);
    return it == m_headerViews.end() ? nullptr : it->second;
}

std::shared_ptr<UIView> UITableView::footerViewForSection(int section) const
{
    auto it = m_footerViews.find(section);
    return it == m_footerViews.end() ? nullptr : it->second;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier)
{
    auto it = m_factories.find(identifier);
    // A missing or empty factory gives null.
    return it == m_factories.end() || !it->second ? nullptr : it->second();
}

void UITableView::registerCellFactory(const std::string& identifier, std::function<std::shared_ptr<UITableViewCell>()> factory)
{
    // A second registration for the same identifier replaces the first.
    m_factories[identifier] = std::move(factory);
}

// The previous row is deselected even when the new path is invalid, which leaves nothing selected.
// A row out of view only records the selection; addCells applies it when its cell is made.
void UITableView::selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    if (m_selected && *m_selected != indexPath)
        deselectRowAtIndexPath(*m_selected, animated);
    if (!isValid(indexPath))
        return;
    m_selected = indexPath;
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(true, animated);
}

void UITableView::deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated)
{
    // The cell is cleared even when the path was not the selected one.
    if (m_selected == indexPath)
        m_selected.reset();
    if (auto cell = cellForRowAtIndexPath(indexPath))
        cell->setSelected(false, animated);
}

void UITableView::contentOffsetDidChange()
{
    // Scrolling tiles at once, without waiting for a layout pass.
    tile();
}

void UITableView::layoutSubviews()
{
    // Bounds are also what tile treats as visible, so an unchanged view skips tiling. The
    // background view is framed to these bounds, so it covers whatever part is in view.
    if (!m_loaded)
        reloadData();
    else if (m_tiledBounds != bounds())
        tile();
    if (m_backgroundView)
        m_backgroundView->setFrame(bounds());
    UIScrollView::layoutSubviews();
}

} // namespace sf

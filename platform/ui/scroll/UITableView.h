#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/scroll/UIScrollView.h"
#include "ui/scroll/UITableViewCell.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

namespace sf {

enum class UITableViewStyle { Plain = 0,
    Grouped = 1 };
enum class UITableViewCellSeparatorStyle { None = 0,
    SingleLine = 1 };
enum class UITableViewRowAnimation { Fade = 0,
    Right,
    Left,
    Top,
    Bottom,
    None,
    Middle,
    Automatic = 100 };

// A vertical list of sections of rows. It asks its data source for counts and cells and its
// delegate for heights, headers and footers (both held weakly), and keeps cells only for the
// rows in view. Data is loaded on the first layout or by reloadData; cells are made then.
// A tap selects a row; a leftward drag on an editable row uncovers its delete button.
class UITableView : public UIScrollView {
public:
    UITableView();
    explicit UITableView(const CGRect& frame, UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return m_style; }

    std::shared_ptr<UITableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<UITableViewDataSource> dataSource) { m_dataSource = std::move(dataSource); }
    std::shared_ptr<UITableViewDelegate> delegate() const { return m_tableDelegate.lock(); }
    void setDelegate(std::weak_ptr<UITableViewDelegate> delegate);

    CGFloat rowHeight() const { return m_rowHeight; }
    void setRowHeight(CGFloat height);
    // Negative means automatic: by style, and by whether a section has a title or a view.
    CGFloat sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(CGFloat height);

    const std::shared_ptr<UIView>& tableHeaderView() const { return m_tableHeaderView; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& tableFooterView() const { return m_tableFooterView; }
    void setTableFooterView(std::shared_ptr<UIView> view);
    const std::shared_ptr<UIView>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<UIView> view);

    UITableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    UIColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const UIColor& color);
    UIEdgeInsets separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const UIEdgeInsets& inset);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }

    // Drops every cell and header, asks the data source and the delegate again and lays out.
    void reloadData();
    bool hasLoadedData() const { return m_loaded; }
    int numberOfSections() const { return static_cast<int>(m_sections.size()); }
    int numberOfRowsInSection(int section) const;

    CGRect rectForSection(int section) const;
    CGRect rectForRowAtIndexPath(const NSIndexPath& indexPath) const;
    CGRect rectForHeaderInSection(int section) const;
    CGRect rectForFooterInSection(int section) const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point) const;

    // Only rows in view have cells.
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(const NSIndexPath& indexPath) const;
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells() const;
    std::vector<NSIndexPath> indexPathsForVisibleRows() const;
    std::shared_ptr<UIView> headerViewForSection(int section) const;
    std::shared_ptr<UIView> footerViewForSection(int section) const;

    std::optional<NSIndexPath> indexPathForSelectedRow() const { return m_selected; }
    void selectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);
    void deselectRowAtIndexPath(const NSIndexPath& indexPath, bool animated);

    // The data source has already changed; the rows after move in a short animation.
    void deleteRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const std::vector<NSIndexPath>& indexPaths, UITableViewRowAnimation animation);
    static constexpr double rowAnimationDuration = 0.3;

    // No cell is ever kept for reuse, so this gives null unless a factory was registered
    // for the identifier, in which case it makes a new cell.
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);
    void registerCellFactory(const std::string& identifier, std::function<std::shared_ptr<UITableViewCell>()> factory);

    // The row whose delete button shows, if any.
    std::optional<NSIndexPath> indexPathForDeleteConfirmation() const { return m_deleteRow; }
    void hideDeleteConfirmation();

    void layoutSubviews() override;
    std::string className() const override { return "UITableView"; }

protected:
    void contentOffsetDidChange() override;
    void scrollViewWillBeginDraggingInternal() override;

private:
    struct SectionInfo {
        CGFloat top { 0 };
        CGFloat headerHeight { 0 };
        CGFloat footerHeight { 0 };
        std::vector<CGFloat> rowHeights;
        // Each row's top below the header, summed once per layout rather than per lookup.
        std::vector<CGFloat> rowTops;
        // The rows' heights added up, with rowTops.
        CGFloat rowsHeight { 0 };
        CGFloat height() const { return headerHeight + rowsHeight + footerHeight; }
        // The first row whose bottom lies below `y` (a point below the header's bottom); the row
        // count when none does.
        int firstRowEndingBelow(CGFloat y) const;
    };

    void setUp();
    std::vector<SectionInfo> queryLayout();
    void applyLayout(std::vector<SectionInfo> sections);
    CGFloat automaticHeaderHeight(int section);
    CGFloat automaticFooterHeight(int section);
    void tile();
    // Adds the cells missing for one section's rows that meet `visible`.
    void addCells(int section, const CGRect& visible);
    void placeCell(const NSIndexPath& indexPath, UITableViewCell& cell);
    void placeSectionViews(int section, const CGRect& visible);
    std::shared_ptr<UIView> makeHeaderView(int section);
    bool isValid(const NSIndexPath& indexPath) const;
    void updateRows(const std::vector<NSIndexPath>& indexPaths, bool deleting, UITableViewRowAnimation animation);

    // Touch tracking for selection and swipe to delete (UITableView+Interaction.cpp).
    void installInteraction();
    void rowTouchBegan(CGPoint point);
    void rowTouchMoved(CGPoint point);
    void rowTouchEnded(CGPoint point);
    void rowTouchCancelled();
    bool swipeGateAllows(CGPoint movement, UIView* touched);
    void handleSwipe(UIPanGestureRecognizer& pan);
    void revealDelete(const NSIndexPath& indexPath, UITableViewCell& cell);
    void commitDelete(const NSIndexPath& indexPath);
    std::string deleteTitle(const NSIndexPath& indexPath);

    UITableViewStyle m_style { UITableViewStyle::Plain };
    std::weak_ptr<UITableViewDataSource> m_dataSource;
    std::weak_ptr<UITableViewDelegate> m_tableDelegate;
    CGFloat m_rowHeight { 44 };
    CGFloat m_sectionHeaderHeight { -1 };
    CGFloat m_sectionFooterHeight { -1 };
    std::shared_ptr<UIView> m_tableHeaderView;
    std::shared_ptr<UIView> m_tableFooterView;
    std::shared_ptr<UIView> m_backgroundView;
    UITableViewCellSeparatorStyle m_separatorStyle { UITableViewCellSeparatorStyle::SingleLine };
    UIColor m_separatorColor { 200.0 / 255, 199.0 / 255, 204.0 / 255, 1 };
    UIEdgeInsets m_separatorInset { 0, 15, 0, 0 };
    bool m_allowsSelection { true };

    bool m_loaded { false };
    bool m_tiling { false };
    // The bounds the cells were last tiled for; layout tiles again only when they or the rows changed.
    std::optional<CGRect> m_tiledBounds;
    std::vector<SectionInfo> m_sections;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> m_cells;
    std::map<int, std::shared_ptr<UIView>> m_headerViews;
    std::map<int, std::shared_ptr<UIView>> m_footerViews;
    std::map<std::string, std::function<std::shared_ptr<UITableViewCell>()>> m_factories;
    std::optional<NSIndexPath> m_selected;

    std::shared_ptr<UIGestureRecognizer> m_rowTracker;
    std::shared_ptr<GatedPan> m_swipe;
    std::optional<NSIndexPath> m_touchedRow;
    CGPoint m_touchStart;
    bool m_touchDismissedDelete { false };
    std::optional<NSIndexPath> m_deleteRow;
    std::optional<NSIndexPath> m_swipeRow;
};

using UITableViewPtr = std::shared_ptr<UITableView>;

} // namespace sf

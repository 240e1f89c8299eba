/*
 * Checks how UITableView loads its data and lays out rows, section headers and footers, and the
 * table's own header and footer views. The tests cover which data-source and delegate questions a
 * reload asks and in what order, which cells exist for the rows in view, the rectangles reported
 * for rows and sections, and where header labels and separators go. Most tests build a TableScene
 * whose ListSource logs each question and can be given row, header and footer heights. A reload or
 * a first layout must happen before any geometry is read.
 */
#include <algorithm>

#include "TablesSupport.h"

namespace sf::test {

namespace {

class TablesData : public UIFixture { };

// Keeps only the log entries that ask for a cell, in the order they were asked, so a test can
// check which rows got cells while ignoring count and height questions.
std::vector<std::string> cellsAsked(const ListSource& source)
{
    std::vector<std::string> cells;
    for (auto& entry : source.log)
        if (entry.starts_with("cell "))
            cells.push_back(entry);
    return cells;
}

// Section 0 has a title and no header view; section 1 a header view whose label sits 5 points in.
class TitledSource : public ListSource {
public:
    // Two sections of one row each.
    TitledSource()
        : ListSource({ 1, 1 })
    {
    }
    std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override
    {
        // Section 1 gets no title, so its header can come only from viewForHeaderInSection.
        return section == 0 ? std::optional<std::string>("Title") : std::nullopt;
    }
    std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int section) override
    {
        // Section 0 gets no view, so the table must build its own header from the title.
        if (section == 0)
            return nullptr;
        auto view = std::make_shared<UIView>(CGRect { 5, 0, 320, 38 });
        // The label sits at x 5 inside a view that itself starts at x 5, and the test checks that
        // the table leaves this frame alone.
        view->addSubview(std::make_shared<UILabel>(CGRect { 5, 0, 320, 38 }));
        return view;
    }
};

} // namespace

TEST_F(TablesData, OnlyTheTablesOwnTitleHeadersPlaceTheirLabel)
{
    auto root = std::make_shared<UIView>(CGRect { 0, 0, 320, 480 });
    auto table = std::make_shared<UITableView>(CGRect { 0, 0, 320, 400 }, UITableViewStyle::Grouped);
    auto source = std::make_shared<TitledSource>();
    source->headerHeight = 38;
    table->setDataSource(source);
    table->setDelegate(source);
    root->addSubview(table);
    // Finds the first label anywhere inside a section's header view, or gives null when the table
    // has no header view for that section.
    auto labelOf = [&](int section) -> UILabel* {
        auto header = table->headerViewForSection(section);
        return header ? ScreenContext(root).within(*header).first<UILabel>() : nullptr;
    };
    // Two widths show that the table's own label tracks the table, 15 points in on each side: 290
    // wide at 320 and 270 wide at 300. Section 1's label keeps its 320-point width in both cases.
    for (CGFloat width : { 320, 300 }) {
        table->setFrame({ 0, 0, width, 400 });
        // The reload and layout after each resize make the headers lay out again for the new
        // width.
        table->reloadData();
        root->layoutIfNeeded();
        ASSERT_TRUE(labelOf(0) && labelOf(1)) << width;
        EXPECT_EQ(labelOf(0)->text(), "Title");
        EXPECT_EQ(labelOf(0)->frame(), (CGRect { 15, 0, width - 30, 38 }));
        EXPECT_EQ(labelOf(1)->frame(), (CGRect { 5, 0, 320, 38 })) << "as the header view's maker placed it";
    }
}

TEST_F(TablesData, ReloadAsksCountsAndHeightsOnceThenCellsOnlyForRowsInView)
{
    TableScene scene({ 2, 3 });
    scene.source->rowHeight = 60;
    scene.source->headerHeight = 20;
    scene.source->footerHeight = 0;
    scene.table->reloadData();

    // Counts and every height are asked section by section before any cell. Cells are asked only
    // for rows overlapping the visible area, and each section's cells come before its header view.
    std::vector<std::string> expected = {
        "sections",
        "rows 0",
        "header height 0",
        "footer height 0",
        "height 0.0",
        "height 0.1",
        "rows 1",
        "header height 1",
        "footer height 1",
        "height 1.0",
        "height 1.1",
        "height 1.2",
        // 200 points show the header of section 0, both its rows and part of section 1.
        "cell 0.0",
        "cell 0.1",
        "header view 0",
        "cell 1.0",
        "header view 1",
    };
    EXPECT_EQ(scene.source->log, expected);
    // 20 + 2×60 + 20 + 3×60 = 340: two headers, five rows and zero-height footers.
    EXPECT_EQ(scene.table->contentSize(), (CGSize { 320, 20 + 120 + 20 + 180 }));
    // Header 0 takes 0–20, rows 0.0 and 0.1 take 20–140, and header 1 takes 140–160. Row 1.0 takes
    // 160–220 and crosses the bottom at 200, so there are three cells.
    EXPECT_EQ(scene.table->visibleCells().size(), 3u);

    // A second reload drops every cell and asks again, no more often than the first time.
    scene.source->log.clear();
    // Now there is one section with one row, so only cell 0.0 is asked for. Section 1 no longer
    // exists, so its row has no cell.
    scene.source->rows = { 1 };
    scene.table->reloadData();
    EXPECT_EQ(cellsAsked(*scene.source), std::vector<std::string> { "cell 0.0" });
    EXPECT_EQ(scene.table->visibleCells().size(), 1u);
    EXPECT_EQ(scene.table->cellForRowAtIndexPath({ 1, 0 }), nullptr);
}

TEST_F(TablesData, ReloadAfterFootersWithoutViews)
{
    // Footers with a height and no view leave empty slots that a reload must step over.
    TableScene scene({ 2, 1 });
    // Two sections of 2 and 1 rows, whose footers have a 10-point height but no view.
    scene.source->footerHeight = 10;
    scene.table->reloadData();
    ASSERT_EQ(scene.table->footerViewForSection(0), nullptr);
    scene.table->reloadData();
    // All three rows still get cells after the second reload.
    EXPECT_EQ(scene.table->visibleCells().size(), 3u);
}

TEST_F(TablesData, FirstLayoutLoadsWithoutReloadAndScrollingMakesOnlyNewCells)
{
    TableScene scene({ 20 });
    // Nothing is loaded before the first layout.
    EXPECT_FALSE(scene.table->hasLoadedData());
    scene.root->layoutIfNeeded();
    ASSERT_TRUE(scene.table->hasLoadedData());
    // 44-point rows: 0 to 4 fill 200 points.
    EXPECT_EQ(cellsAsked(*scene.source).size(), 5u);

    scene.source->log.clear();
    // At offset 440 the visible span runs from 440 to 640. Row 10 starts at 440 and row 14 at 616,
    // so rows 10 to 14 are made and no earlier row is asked for again.
    scene.table->setContentOffset({ 0, 44 * 10 });
    std::vector<std::string> expected = { "cell 0.10", "cell 0.11", "cell 0.12", "cell 0.13", "cell 0.14" };
    EXPECT_EQ(cellsAsked(*scene.source), expected);
    // Row 0 has scrolled out of view, so it has no cell.
    EXPECT_EQ(scene.table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
    auto cell = scene.table->cellForRowAtIndexPath({ 0, 12 });
    ASSERT_TRUE(cell);
    EXPECT_EQ(scene.table->indexPathForCell(cell.get()), (NSIndexPath { 0, 12 }));
    // Frames are in content coordinates: 44 × 12 = 528.
    EXPECT_EQ(cell->frame(), (CGRect { 0, 44 * 12, 320, 44 }));
}

// Rows of uneven heights, some of none, in sections with headers and footers.
class UnevenSource : public ListSource {
public:
    using ListSource::ListSource;
    // Rows whose index leaves 3 when divided by 5 have zero height, and the rest get 10 to 32
    // points. Row 2 of section 0 gives 10 + 14 % 23 = 24, row 4 of section 3 gives 10 + 37 % 23 =
    // 24, and row 3 of any section gives 0.
    std::optional<CGFloat> heightForRowAtIndexPath(UITableView&, const NSIndexPath& p) override
    {
        return p.row % 5 == 3 ? 0 : 10 + (p.row * 7 + p.section * 3) % 23;
    }
};

TEST_F(TablesData, UnevenRowsInViewAndUnderPointsMatchAWalkOverEveryRow)
{
    // Four sections, one of them empty and one with a single row, so the walks below cross section
    // boundaries and an empty section.
    TableScene scene({ 40, 0, 1, 300 }, UITableViewStyle::Grouped);
    // Same counts with uneven heights; the reload makes the table measure again through the new
    // delegate.
    auto source = std::make_shared<UnevenSource>(scene.source->rows);
    scene.table->setDataSource(source);
    scene.table->setDelegate(source);
    scene.table->reloadData();
    auto& table = *scene.table;
    // The largest scroll offset: content height less view height.
    const CGFloat bottom = table.contentSize().height - table.bounds().height();
    for (CGFloat offset : { CGFloat(0), CGFloat(3.5), CGFloat(377), CGFloat(611.25), bottom / 2, bottom }) {
        table.setContentOffset({ 0, offset });
        scene.root->layoutIfNeeded();
        const CGRect visible = table.bounds();
        std::vector<NSIndexPath> expected;
        for (int s = 0; s < table.numberOfSections(); ++s) {
            for (int r = 0; r < table.numberOfRowsInSection(s); ++r) {
                CGRect row = table.rectForRowAtIndexPath({ s, r });
                // The comparisons are strict, so a row that only touches an edge is out. A
                // zero-height row lying strictly inside the visible span counts as visible.
                if (row.minY() < visible.maxY() && row.maxY() > visible.minY())
                    expected.push_back({ s, r });
            }
        }
        EXPECT_EQ(table.indexPathsForVisibleRows(), expected) << "offset " << offset;
        // Samples the visible span every 0.75 point. A zero-height row can never hold a point, and
        // a point in a header or footer must give no index path.
        for (CGFloat y = visible.minY(); y < visible.maxY(); y += 0.75) {
            std::optional<NSIndexPath> under;
            for (const NSIndexPath& p : expected) {
                CGRect row = table.rectForRowAtIndexPath(p);
                if (y >= row.minY() && y < row.maxY())
                    under = p;
            }
            EXPECT_EQ(table.indexPathForRowAtPoint({ 100, y }), under) << "y " << y;
        }
    }
}

// header and footer are the delegate's answers, or nullopt for no answer. The expected fields are
// the heights the table should then use.
struct HeightCase {
    UITableViewStyle style;
    std::optional<CGFloat> header;
    std::optional<CGFloat> footer;
    CGFloat expectedHeader;
    CGFloat expectedFooter;
};

class TablesGeometry : public UIFixture, public testing::WithParamInterface<HeightCase> { };

TEST_P(TablesGeometry, RowsHeadersAndFootersStackInOrder)
{
    const HeightCase& c = GetParam();
    TableScene scene({ 2, 1 }, c.style);
    scene.source->headerHeight = c.header;
    scene.source->footerHeight = c.footer;
    scene.table->setRowHeight(30);
    scene.table->reloadData();

    // With 30-point rows, section 0 stacks header h, two rows ending at h+60, then footer f.
    // Section 1 starts at h+60+f, and with one row the content ends at 2h+90+2f. For the plain
    // case, h 36 and f 0.01 give 162.02, which is why the sums are compared with EXPECT_NEAR.
    CGFloat h = c.expectedHeader, f = c.expectedFooter;
    EXPECT_EQ(scene.table->rectForHeaderInSection(0), (CGRect { 0, 0, 320, h }));
    EXPECT_EQ(scene.table->rectForRowAtIndexPath({ 0, 0 }), (CGRect { 0, h, 320, 30 }));
    EXPECT_EQ(scene.table->rectForRowAtIndexPath({ 0, 1 }), (CGRect { 0, h + 30, 320, 30 }));
    EXPECT_EQ(scene.table->rectForFooterInSection(0), (CGRect { 0, h + 60, 320, f }));
    EXPECT_NEAR(scene.table->rectForHeaderInSection(1).origin.y, h + 60 + f, 1e-9);
    EXPECT_NEAR(scene.table->rectForRowAtIndexPath({ 1, 0 }).origin.y, 2 * h + 60 + f, 1e-9);
    EXPECT_NEAR(scene.table->contentSize().height, 2 * h + 90 + 2 * f, 1e-9);
    // h+45 lies in the second row's span, from h+30 to h+60.
    EXPECT_EQ(scene.table->indexPathForRowAtPoint({ 10, h + 45 }), (NSIndexPath { 0, 1 }));
    // A point halfway down section 0's footer must not report a row when the footer has height.
    EXPECT_FALSE(scene.table->indexPathForRowAtPoint({ 10, h + 60 + f / 2 }).has_value() && f > 0);
    // Out-of-range questions get empty answers rather than a crash.
    EXPECT_EQ(scene.table->rectForRowAtIndexPath({ 0, 9 }), CGRect {});
    EXPECT_EQ(scene.table->rectForSection(-1), CGRect {});
    // The row may have no cell; when it does, the cell's frame must equal the reported rect.
    if (auto cell = scene.table->cellForRowAtIndexPath({ 0, 1 })) {
        EXPECT_EQ(cell->frame(), scene.table->rectForRowAtIndexPath({ 0, 1 }));
    }
}

// The first two cases give explicit heights. The last two leave the answer to the style: 0 and 0
// for plain, 28 and 10 for grouped.
INSTANTIATE_TEST_SUITE_P(Styles, TablesGeometry,
    testing::Values(HeightCase { UITableViewStyle::Plain, 36, 0.01, 36, 0.01 },
        HeightCase { UITableViewStyle::Grouped, 50, 10, 50, 10 },
        // Without an answer from the delegate the style decides.
        HeightCase { UITableViewStyle::Plain, std::nullopt, std::nullopt, 0, 0 },
        HeightCase { UITableViewStyle::Grouped, std::nullopt, std::nullopt, 28, 10 }));

TEST_F(TablesData, PlainHeadersStayPinnedWhileTheirSectionScrolls)
{
    TableScene scene({ 10, 10 });
    scene.source->headerHeight = 30;
    scene.table->reloadData();
    // At offset 100 the plain header sits at the top of the visible area, not at its content
    // position 0.
    scene.table->setContentOffset({ 0, 100 });
    auto header = scene.table->headerViewForSection(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().origin.y, 100);
    // Near its section's end the header is pushed up by the next one.
    CGFloat sectionEnd = 30 + 440;
    // At offset 460, pinning would put the header at 460, but the header may not pass its
    // section's end at 470, so it stops at 440.
    scene.table->setContentOffset({ 0, sectionEnd - 10 });
    ASSERT_TRUE(scene.table->headerViewForSection(0));
    EXPECT_EQ(scene.table->headerViewForSection(0)->frame().origin.y, sectionEnd - 30);

    // Grouped headers scroll with their rows.
    TableScene grouped({ 10 }, UITableViewStyle::Grouped);
    grouped.source->headerHeight = 30;
    grouped.table->reloadData();
    grouped.table->setContentOffset({ 0, 20 });
    ASSERT_TRUE(grouped.table->headerViewForSection(0));
    // The grouped header keeps its content position 0 even at offset 20.
    EXPECT_EQ(grouped.table->headerViewForSection(0)->frame().origin.y, 0);
}

TEST_F(TablesData, TableHeaderViewPushesSectionsDown)
{
    TableScene scene({ 1 });
    auto header = std::make_shared<UIView>(CGRect { 0, 0, 10, 80 });
    auto footer = std::make_shared<UIView>(CGRect { 0, 0, 10, 40 });
    scene.table->setTableHeaderView(header);
    scene.table->setTableFooterView(footer);
    scene.table->reloadData();
    // The header keeps its own 80-point height but is stretched to the table's 320-point width.
    EXPECT_EQ(header->frame(), (CGRect { 0, 0, 320, 80 }));
    EXPECT_EQ(scene.table->rectForRowAtIndexPath({ 0, 0 }).origin.y, 80);
    // The footer follows the single 44-point row (80 + 44 = 124), and its 40 points bring the
    // content to 164.
    EXPECT_EQ(footer->frame().origin.y, 80 + 44);
    EXPECT_EQ(scene.table->contentSize().height, 80 + 44 + 40);
}

TEST_F(TablesData, SeparatorsFollowStyleAndTheLastGroupedRowRunsFullWidth)
{
    TableScene scene({ 2 }, UITableViewStyle::Grouped);
    scene.table->reloadData();
    auto first = scene.table->cellForRowAtIndexPath({ 0, 0 });
    auto last = scene.table->cellForRowAtIndexPath({ 0, 1 });
    ASSERT_TRUE(first && last);
    // Layout runs before the separators are read, so their frames are final.
    scene.root->layoutIfNeeded();
    EXPECT_FALSE(first->separatorView().isHidden());
    // The inner row's separator starts 15 points in, while the group's last row runs from 0.
    EXPECT_EQ(first->separatorView().frame().origin.x, 15);
    EXPECT_EQ(last->separatorView().frame().origin.x, 0);
    // Setting the style to none hides the separators of existing cells without a reload.
    scene.table->setSeparatorStyle(UITableViewCellSeparatorStyle::None);
    EXPECT_TRUE(first->separatorView().isHidden());
}

TEST_F(TablesData, MissingDataSourceAndNullCellsLeaveAnEmptyButSafeTable)
{
    auto table = std::make_shared<UITableView>(CGRect { 0, 0, 320, 200 });
    // With no data source, a reload gives no sections and no cells.
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().empty());

    struct NullSource : UITableViewDataSource {
        // Evaluates to 2 rows.
        int numberOfRowsInSection(UITableView&, int) override { return -3 + 5; }
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return nullptr; }
    };
    auto source = std::make_shared<NullSource>();
    table->setDataSource(source);
    table->reloadData();
    // The source returns null cells, yet both rows still get a visible cell.
    EXPECT_EQ(table->visibleCells().size(), 2u);
    // Dequeue gives null until a factory is registered for the identifier; after that it builds a
    // cell carrying that identifier.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Cell"), nullptr);
    table->registerCellFactory("Cell", [] { return std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "Cell"); });
    auto made = table->dequeueReusableCellWithIdentifier("Cell");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->reuseIdentifier(), "Cell");
}

} // namespace sf::test

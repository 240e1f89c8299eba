/*
 * Drives UITableView through simulated touches and update calls: tap selection and deselection,
 * swipe-to-delete with its confirmation button, and animated row deletion and insertion. Each test
 * builds a TableScene whose ListSource records the selected and committed index paths, reloads it,
 * and then sends touches through the root with tap, drag or ScreenContext. advance moves the
 * animation clock so presentation frames and removed cells can be checked once animations end.
 * Rows in these scenes are 44 points high, so an unscrolled screen y divided by 44 gives the row.
 */
#include "TablesSupport.h"

namespace sf::test {

namespace {

class TablesInteraction : public UIFixture {
protected:
    // Drags a finger left across a row from its right part.
    static void swipeLeft(TableScene& scene, const NSIndexPath& row, CGFloat distance = 120)
    {
        CGRect rect = scene.table->rectForRowAtIndexPath(row);
        // Starts at x 300, near the right end of the 320-wide row, on the row's midline.
        // Subtracting the vertical offset moves that midline from content to screen coordinates,
        // and the drag then runs straight left by distance.
        CGPoint from { 300, rect.midY() - scene.table->contentOffset().y };
        drag(scene.root, from, { from.x - distance, from.y });
    }
};

} // namespace

TEST_F(TablesInteraction, TapHighlightsThenSelectsAndDeselectClears)
{
    TableScene scene({ 3 });
    scene.table->reloadData();
    auto cell = scene.table->cellForRowAtIndexPath({ 0, 1 });
    ASSERT_TRUE(cell);

    // y 50 falls in row 1 (44 to 88). Touching down only highlights the row; lifting the finger
    // turns the highlight into a selection and reports it to the delegate.
    ScreenContext(scene.root).touch(UITouchPhase::Began, { 100, 50 });
    EXPECT_TRUE(cell->isHighlighted());
    ScreenContext(scene.root).touch(UITouchPhase::Ended, { 100, 50 });
    EXPECT_FALSE(cell->isHighlighted());
    EXPECT_TRUE(cell->isSelected());
    EXPECT_EQ(scene.source->selected, (std::vector<NSIndexPath> { NSIndexPath { 0, 1 } }));
    EXPECT_EQ(scene.table->indexPathForSelectedRow(), (NSIndexPath { 0, 1 }));

    // The animated deselect still clears both the cell and the table's selected index at once.
    scene.table->deselectRowAtIndexPath({ 0, 1 }, true);
    EXPECT_FALSE(cell->isSelected());
    EXPECT_FALSE(scene.table->indexPathForSelectedRow().has_value());

    // Selecting another row moves the selection.
    tap(scene.root, { 100, 10 });
    tap(scene.root, { 100, 100 });
    EXPECT_FALSE(scene.table->cellForRowAtIndexPath({ 0, 0 })->isSelected());
    EXPECT_TRUE(scene.table->cellForRowAtIndexPath({ 0, 2 })->isSelected());
}

TEST_F(TablesInteraction, DraggingOrDisabledSelectionSelectsNothing)
{
    TableScene scene({ 10 });
    scene.table->reloadData();
    // A 90-point drag that starts on a row scrolls instead of selecting, and leaves no highlight
    // behind.
    drag(scene.root, { 100, 150 }, { 100, 60 });
    EXPECT_TRUE(scene.source->selected.empty());
    for (auto& cell : scene.table->visibleCells())
        EXPECT_FALSE(cell->isHighlighted());

    scene.table->setAllowsSelection(false);
    tap(scene.root, { 100, 150 });
    EXPECT_TRUE(scene.source->selected.empty());
}

TEST_F(TablesInteraction, SwipeRevealsTitledDeleteButtonAndTapCommitsThatRow)
{
    TableScene scene({ 4 });
    scene.source->editable = true;
    // A title from the data source replaces the default delete title.
    scene.source->deleteTitle = "删除";
    scene.table->reloadData();

    swipeLeft(scene, { 0, 2 });
    ASSERT_EQ(scene.table->indexPathForDeleteConfirmation(), (NSIndexPath { 0, 2 }));
    auto cell = scene.table->cellForRowAtIndexPath({ 0, 2 });
    UIButton* button = cell->deleteConfirmationButton();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "删除");
    // The cell slides by exactly the button's width.
    EXPECT_EQ(cell->swipeOffset(), cell->deleteConfirmationWidth());
    EXPECT_TRUE(scene.source->selected.empty());

    // The button's bounds are converted to root coordinates, so the tap lands on its centre
    // wherever the cell has slid.
    CGRect onScreen = button->convertRectToView(button->bounds(), scene.root.get());
    tap(scene.root, onScreen.center());
    EXPECT_EQ(scene.source->committed, (std::vector<NSIndexPath> { NSIndexPath { 0, 2 } }));
    EXPECT_FALSE(scene.table->indexPathForDeleteConfirmation().has_value());
    // Runs the clock briefly after the commit so any animation it started can step.
    advance(0.1);
}

TEST_F(TablesInteraction, TapElsewhereHidesTheButtonWithoutSelecting)
{
    TableScene scene({ 4 });
    scene.source->editable = true;
    scene.table->reloadData();
    swipeLeft(scene, { 0, 0 });
    auto cell = scene.table->cellForRowAtIndexPath({ 0, 0 });
    ASSERT_TRUE(cell->isShowingDeleteConfirmation());
    // With no title from the source, the button uses the default.
    EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "Delete");

    // y 100 is row 2, away from the open row. The tap only closes the open row; it neither selects
    // nor commits.
    tap(scene.root, { 100, 100 });
    EXPECT_FALSE(cell->isShowingDeleteConfirmation());
    EXPECT_EQ(cell->swipeOffset(), 0);
    EXPECT_TRUE(scene.source->selected.empty());
    EXPECT_TRUE(scene.source->committed.empty());
}

TEST_F(TablesInteraction, ShortOrNonEditableSwipesLeaveRowsClosed)
{
    TableScene scene({ 4 });
    scene.table->reloadData();
    // The source is not editable yet, so even a full 120-point swipe opens nothing.
    swipeLeft(scene, { 0, 1 });
    EXPECT_FALSE(scene.table->indexPathForDeleteConfirmation().has_value());

    scene.source->editable = true;
    // 20 points is too short, so the row springs back to offset 0.
    swipeLeft(scene, { 0, 1 }, 20);
    EXPECT_FALSE(scene.table->indexPathForDeleteConfirmation().has_value());
    EXPECT_EQ(scene.table->cellForRowAtIndexPath({ 0, 1 })->swipeOffset(), 0);
}

TEST_F(TablesInteraction, DeleteRowsFadesTheRowAndMovesTheRestUp)
{
    TableScene scene({ 4 });
    scene.table->reloadData();
    auto doomed = scene.table->cellForRowAtIndexPath({ 0, 1 });
    auto third = scene.table->cellForRowAtIndexPath({ 0, 2 });
    // The source's count is lowered before the delete call, so the table sees 4 − 1 = 3 and
    // animates instead of reloading.
    scene.source->rows = { 3 };
    scene.source->log.clear();
    scene.table->deleteRowsAtIndexPaths({ { 0, 1 } }, UITableViewRowAnimation::Automatic);

    // Row 2's cell becomes row 1 without the source being asked again.
    EXPECT_EQ(scene.table->cellForRowAtIndexPath({ 0, 1 }), third);
    EXPECT_EQ(scene.table->numberOfRowsInSection(0), 3);
    // The model frame moves to 44 at once, while the presentation frame lags behind.
    EXPECT_EQ(third->frame(), (CGRect { 0, 44, 320, 44 }));
    EXPECT_EQ(third->presentation().frame.origin.y, 88); // still where it was
    // The deleted cell stays in the table until its animation ends, and is removed after that.
    EXPECT_EQ(doomed->superview(), scene.table.get());
    advance(UITableView::rowAnimationDuration + 0.05);
    EXPECT_EQ(third->presentation().frame.origin.y, 44);
    EXPECT_EQ(doomed->superview(), nullptr);
    EXPECT_EQ(scene.table->contentSize().height, 3 * 44);
}

TEST_F(TablesInteraction, InsertRowsShiftsLaterRowsAndInconsistentCountsReload)
{
    TableScene scene({ 2 });
    scene.table->reloadData();
    auto second = scene.table->cellForRowAtIndexPath({ 0, 1 });
    scene.source->rows = { 3 };
    // Inserting at row 0 moves the old row 1 cell to row 2, at 2 × 44 = 88, with no animation.
    scene.table->insertRowsAtIndexPaths({ { 0, 0 } }, UITableViewRowAnimation::None);
    EXPECT_EQ(scene.table->cellForRowAtIndexPath({ 0, 2 }), second);
    EXPECT_EQ(second->frame().origin.y, 88);

    // A source whose count does not match the update is shown as it is.
    scene.source->rows = { 7 };
    // The source now says 7 where 3 − 1 = 2 is expected, so the table drops the update and takes
    // the source's count.
    scene.table->deleteRowsAtIndexPaths({ { 0, 0 } }, UITableViewRowAnimation::Fade);
    EXPECT_EQ(scene.table->numberOfRowsInSection(0), 7);
    // Section 5 does not exist, and the count stays 7.
    scene.table->deleteRowsAtIndexPaths({ { 5, 0 } }, UITableViewRowAnimation::Fade);
    EXPECT_EQ(scene.table->numberOfRowsInSection(0), 7);
}

TEST_F(TablesInteraction, TouchesStillReachAResponderHookOnTheTable)
{
    // An app hook that passes the table's touches on first: dragging must still scroll.
    struct ForwardingTable : UITableView {
        using UITableView::UITableView;
        int forwarded { 0 };
        // Counts each touch start, then calls UIView's handler directly instead of UITableView's;
        // the root's log shows the touch reached it.
        void touchesBegan(const UITouchSet& t, UIEvent* e) override
        {
            ++forwarded;
            UIView::touchesBegan(t, e);
        }
    };
    auto root = std::make_shared<RecordingView>(CGRect { 0, 0, 320, 480 });
    auto table = std::make_shared<ForwardingTable>(CGRect { 0, 0, 320, 200 });
    auto source = std::make_shared<ListSource>(std::vector<int> { 20 });
    table->setDataSource(source);
    table->setDelegate(source);
    root->addSubview(table);
    table->reloadData();
    // Heard at once, not after the delay that a quick drag would never outlast.
    table->setDelaysContentTouches(false);
    // A 100-point upward drag must still move the content more than 50 points, even though the
    // hook skips UITableView's own touchesBegan.
    drag(root, { 100, 150 }, { 100, 50 });
    EXPECT_EQ(table->forwarded, 1);
    ASSERT_FALSE(root->log.empty());
    EXPECT_EQ(root->log.front(), "began");
    EXPECT_GT(table->contentOffset().y, 50);
}

} // namespace sf::test

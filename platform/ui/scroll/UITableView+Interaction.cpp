// Touches on a table: highlight and select on a tap, swipe left to uncover a row's delete button.
#include <cmath>

#include "ui/scroll/UITableView.h"

namespace sf {

namespace {

// A highlighted row is dropped once the finger strays farther than this many points from where it
// landed.
constexpr CGFloat kTapSlop = 10;

// Watches every touch in the table without ever recognising, so it takes nothing away from
// the views, the scroll pan or recognizers further up.
class RowTouchTracker : public UIGestureRecognizer {
public:
    using Handler = std::function<void(UITouchPhase, CGPoint)>;
    explicit RowTouchTracker(Handler handler)
        : m_handler(std::move(handler))
    {
        // Touches keep reaching the table's subviews while this recognizer watches.
        setCancelsTouchesInView(false);
    }

    void touchesBegan(const UITouchSet& touches, UIEvent& event) override
    {
        UIGestureRecognizer::touchesBegan(touches, event);
        report(UITouchPhase::Began, touches);
    }
    void touchesMoved(const UITouchSet& touches, UIEvent&) override { report(UITouchPhase::Moved, touches); }
    void touchesEnded(const UITouchSet& touches, UIEvent&) override { report(UITouchPhase::Ended, touches); }
    void touchesCancelled(const UITouchSet& touches, UIEvent& event) override
    {
        report(UITouchPhase::Cancelled, touches);
        UIGestureRecognizer::touchesCancelled(touches, event);
    }
    std::string className() const override { return "UITableViewRowTracker"; }

private:
    void report(UITouchPhase phase, const UITouchSet& touches)
    {
        if (touches.empty() || !view())
            return;
        // A second finger cancels the row touch; the point passed with it is empty.
        if (numberOfTouches() > 1) {
            m_handler(UITouchPhase::Cancelled, {});
            return;
        }
        // Points are reported in the table's own coordinates, which indexPathForRowAtPoint
        // expects.
        m_handler(phase, touches.front()->locationInView(view()));
    }

    Handler m_handler;
};

} // namespace

void UITableView::installInteraction()
{
    // Both recognizers belong to this table and die with it, so they may hold `this`.
    m_rowTracker = std::make_shared<RowTouchTracker>([this](UITouchPhase phase, CGPoint point) {
        switch (phase) {
        case UITouchPhase::Began:
            rowTouchBegan(point);
            break;
        case UITouchPhase::Moved:
            rowTouchMoved(point);
            break;
        case UITouchPhase::Ended:
            rowTouchEnded(point);
            break;
        // Any other phase, Cancelled included, clears the highlight.
        default:
            rowTouchCancelled();
            break;
        }
    });
    addGestureRecognizer(m_rowTracker);
    // The swipe has its own gate (swipeGateAllows), so it can begin only on sideways movement over
    // an editable row.
    m_swipe = std::make_shared<GatedPan>([this](CGPoint movement, UIView* touched) { return swipeGateAllows(movement, touched); });
    m_swipe->addAction([this](UIGestureRecognizer& recognizer) { handleSwipe(static_cast<UIPanGestureRecognizer&>(recognizer)); });
    addGestureRecognizer(m_swipe);
}

void UITableView::rowTouchBegan(CGPoint point)
{
    m_touchedRow.reset();
    // This flag marks a touch that only closed an open row. The swipe gate refuses such a touch,
    // and it selects nothing.
    m_touchDismissedDelete = false;
    m_touchStart = point;
    if (m_deleteRow) {
        // A touch anywhere but on the delete button only puts the row back.
        auto cell = cellForRowAtIndexPath(*m_deleteRow);
        UIButton* button = cell ? cell->deleteConfirmationButton() : nullptr;
        // A touch on the open row's delete button leaves everything as it is, so the button
        // receives the tap.
        if (button && button->pointInside(button->convertPointFromView(point, this), nullptr))
            return;
        hideDeleteConfirmation();
        m_touchDismissedDelete = true;
        return;
    }
    // With selection off, nothing is highlighted, so nothing is selected at the end.
    if (!m_allowsSelection)
        return;
    m_touchedRow = indexPathForRowAtPoint(point);
    if (!m_touchedRow)
        return;
    if (auto cell = cellForRowAtIndexPath(*m_touchedRow))
        cell->setHighlighted(true);
}

void UITableView::rowTouchMoved(CGPoint point)
{
    // For example, a move of (8, 8) is about 11.3 points from the start, past the 10-point slop,
    // so the highlight goes.
    if (m_touchedRow && std::hypot(point.x - m_touchStart.x, point.y - m_touchStart.y) > kTapSlop)
        rowTouchCancelled();
}

void UITableView::rowTouchEnded(CGPoint point)
{
    if (!m_touchedRow)
        return;
    NSIndexPath path = *m_touchedRow;
    m_touchedRow.reset();
    auto cell = cellForRowAtIndexPath(path);
    if (cell)
        cell->setHighlighted(false);
    // Selection happens only if the finger lifts over the same row it went down on.
    if (indexPathForRowAtPoint(point) != path)
        return;
    selectRowAtIndexPath(path, false);
    if (auto d = delegate())
        d->didSelectRowAtIndexPath(*this, path);
}

void UITableView::rowTouchCancelled()
{
    if (!m_touchedRow)
        return;
    if (auto cell = cellForRowAtIndexPath(*m_touchedRow))
        cell->setHighlighted(false);
    m_touchedRow.reset();
}

void UITableView::scrollViewWillBeginDraggingInternal()
{
    // A scroll drag cancels any highlighted tap and closes an open delete button.
    rowTouchCancelled();
    hideDeleteConfirmation();
}

bool UITableView::swipeGateAllows(CGPoint movement, UIView*)
{
    // Equal horizontal and vertical travel counts as not sideways. A touch that closed an open row
    // never swipes.
    if (m_touchDismissedDelete || std::fabs(movement.x) <= std::fabs(movement.y))
        return false;
    auto path = indexPathForRowAtPoint(m_touchStart);
    auto source = dataSource();
    if (!path || !source || !source->canEditRowAtIndexPath(*this, *path))
        return false;
    auto d = delegate();
    // With no delegate, every editable row uses the Delete style.
    auto style = d ? d->editingStyleForRowAtIndexPath(*this, *path) : UITableViewCellEditingStyle::Delete;
    if (style != UITableViewCellEditingStyle::Delete)
        return false;
    // Leftward opens; rightward only closes a row that is open.
    return movement.x < 0 || m_deleteRow == path;
}

std::string UITableView::deleteTitle(const NSIndexPath& indexPath)
{
    auto d = delegate();
    auto title = d ? d->titleForDeleteConfirmationButtonForRowAtIndexPath(*this, indexPath) : std::nullopt;
    // Used when the delegate is absent or gives no title.
    return title.value_or("Delete");
}

void UITableView::handleSwipe(UIPanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case UIGestureRecognizerState::Began: {
        // Cancels the tap so the swiped row is not selected. Any other open row closes, and the
        // cell gets its button ready before it slides.
        rowTouchCancelled();
        m_swipeRow = indexPathForRowAtPoint(m_touchStart);
        if (m_deleteRow && m_deleteRow != m_swipeRow)
            hideDeleteConfirmation();
        if (m_swipeRow)
            if (auto cell = cellForRowAtIndexPath(*m_swipeRow))
                cell->prepareDeleteConfirmation(deleteTitle(*m_swipeRow));
        break;
    }
    case UIGestureRecognizerState::Changed: {
        auto cell = m_swipeRow ? cellForRowAtIndexPath(*m_swipeRow) : nullptr;
        if (!cell)
            return;
        // The swipe is measured from where the row rests. With an open button 80 wide, a finger
        // moved 30 right gives 80 - 30 = 50; moving left makes the offset grow.
        CGFloat start = cell->isShowingDeleteConfirmation() ? cell->deleteConfirmationWidth() : 0;
        cell->setSwipeOffset(start - pan.translationInView(this).x);
        break;
    }
    case UIGestureRecognizerState::Ended:
    case UIGestureRecognizerState::Cancelled: {
        auto cell = m_swipeRow ? cellForRowAtIndexPath(*m_swipeRow) : nullptr;
        // With no swiped row the path is a default value, and the early return below means it is
        // never used.
        NSIndexPath path = m_swipeRow.value_or(NSIndexPath {});
        m_swipeRow.reset();
        if (!cell)
            return;
        // Past half the button's width the row stays open.
        if (pan.state() == UIGestureRecognizerState::Ended && cell->swipeOffset() > cell->deleteConfirmationWidth() / 2)
            revealDelete(path, *cell);
        else if (m_deleteRow == path)
            hideDeleteConfirmation();
        else
            cell->hideDeleteConfirmation();
        break;
    }
    default:
        break;
    }
}

void UITableView::revealDelete(const NSIndexPath& indexPath, UITableViewCell& cell)
{
    m_deleteRow = indexPath;
    // The button's closure holds the table and the cell weakly, so an open button keeps neither
    // alive.
    auto weakTable = weakFrom(this);
    auto weakCell = weakFrom(&cell);
    cell.showDeleteConfirmation(deleteTitle(indexPath), [weakTable, weakCell] {
        auto table = weakTable.lock();
        auto swiped = weakCell.lock();
        if (!table || !swiped)
            return;
        // The button runs this from inside its own touch handling: keep its cell alive until
        // the loop turns, whatever the data source does to the row now.
        RunLoop::main().post([swiped] {});
        // The row is looked up when the button is tapped, not when it opened, so rows that moved
        // in between still delete the right one.
        if (auto path = table->indexPathForCell(swiped.get()))
            table->commitDelete(*path);
    });
}

void UITableView::commitDelete(const NSIndexPath& indexPath)
{
    // The open row is forgotten before the data source changes the rows.
    hideDeleteConfirmation();
    if (auto source = dataSource())
        source->commitEditingStyle(*this, UITableViewCellEditingStyle::Delete, indexPath);
}

void UITableView::hideDeleteConfirmation()
{
    // An open row whose cell is not on screen still has its index path cleared.
    if (!m_deleteRow)
        return;
    if (auto cell = cellForRowAtIndexPath(*m_deleteRow))
        cell->hideDeleteConfirmation();
    m_deleteRow.reset();
}

} // namespace sf

/*
 * Shows one item's recorded results as a paged table. The header resets the page and loadData
 * posts "get_history_record". historyReplied appends the dictionary rows and stores the "next"
 * flag, and the footer asks for the following page until that flag is no longer 1. Swiping a row
 * posts "del_history_record", and deleteReplied removes the row that still holds the same record
 * object. The rows live in ReMenZiXunArr, which every data source method reads directly.
 */
#include "training/SportHistoryView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "network/NetworkService.h"
#include "training/SportHistoryTableViewCell.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/scroll/UIRefreshFooter.h"
#include "ui/scroll/UIRefreshHeader.h"

namespace {

bool hasMorePages(const std::string& flag)
{
    // Only a flag that parses to the integer 1 means more pages; m_next starts as "1".
    return sf::Value(flag).intValue() == 1;
}

} // namespace

std::shared_ptr<SportHistoryView> SportHistoryView::initWithFrame(const sf::CGRect& frame)
{
    auto view = std::make_shared<SportHistoryView>(frame);
    view->setBackgroundColor(sf::UIColor::whiteColor());
    // Called only once the view is held by a shared pointer, because CreatTableview and its
    // refresh blocks take shared and weak references to this.
    view->CreatTableview(frame);
    return view;
}

void SportHistoryView::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.width(), frame.height() },
        sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(sf::UIColor::whiteColor());
    ZXTableView->setSeparatorStyle(sf::UITableViewCellSeparatorStyle::None);
    auto self = sf::sharedFrom(this);
    // This view is both the table's delegate and its data source.
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    addSubview(ZXTableView);
    addRefreshViews(*ZXTableView);
}

void SportHistoryView::addRefreshViews(sf::UITableView& tableView)
{
    // The blocks hold the view weakly, so the table's controls do not keep it alive.
    std::weak_ptr<SportHistoryView> weak = sf::sharedFrom(this);
    auto header = sf::UIRefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto list = weak.lock()) {
            // Page 0 makes loadData empty the rows before asking again.
            list->m_page = 0;
            list->loadData();
        }
    });
    header->setTitle("下拉可以刷新", sf::UIRefreshState::Idle);
    header->setTitle("松开立即刷新", sf::UIRefreshState::Pulling);
    header->setTitle("正在刷新数据中...", sf::UIRefreshState::Refreshing);
    tableView.setRefreshHeader(header);
    // The block runs once the header has slid in, after the screen has set the item.
    header->beginRefreshing();

    auto footer = sf::UIRefreshFooter::footerWithRefreshingBlock([weak] {
        if (auto list = weak.lock())
            list->loadData();
    });
    footer->setTitle("点击或上拉加载更多", sf::UIRefreshState::Idle);
    footer->setTitle("正在加载更多的数据...", sf::UIRefreshState::Refreshing);
    footer->setTitle("已经全部加载完毕", sf::UIRefreshState::NoMoreData);
    tableView.setRefreshFooter(footer);
}

void SportHistoryView::EndRefresh(sf::UITableView& tableView)
{
    if (auto* header = tableView.refreshHeader())
        header->endRefreshing();
    if (auto* footer = tableView.refreshFooter())
        footer->endRefreshing();
}

void SportHistoryView::loadData()
{
    // Without more pages no request goes out: the controls stop, and the footer shows its no-more
    // state.
    if (!hasMorePages(m_next)) {
        EndRefresh(*ZXTableView);
        if (auto* footer = ZXTableView->refreshFooter())
            footer->endRefreshingWithNoMoreData();
        return;
    }
    const int page = m_page;
    // The request carries the page after the increment: from m_page 0 it sends "1", and m_page
    // becomes 1.
    m_page = page + 1;
    if (page == 0) {
        // A refresh starts again from the first page; the table must not keep rows the list lost.
        ReMenZiXunArr = sf::Value::array();
        ZXTableView->reloadData();
    }
    sf::Value parameters = sf::Value::dictionary({ { "page", std::to_string(m_page) }, { "item", itemStr } });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "get_history_record", parameters, sf::Value(),
        [self](const sf::Value& reply) { self->historyReplied(reply); });
    // The controls stop as soon as the request is sent; historyReplied does not stop them again.
    EndRefresh(*ZXTableView);
}

void SportHistoryView::historyReplied(const sf::Value& reply)
{
    // Rows are read without testing "result"; a reply without a Result object ends the paging.
    auto r = ServiceReply::received(reply);
    const sf::Value list = r.result()["history_list"];
    if (list.isArray()) {
        for (std::size_t i = 0; i < list.count(); ++i)
            if (list.at(i).isDictionary())
                ReMenZiXunArr.append(list.at(i));
    }
    m_next = r.result()["next"].description();
    ZXTableView->reloadData();
    // Sets the no-more state on the footer once the reply's flag ends the paging.
    if (!hasMorePages(m_next))
        if (auto* footer = ZXTableView->refreshFooter())
            footer->endRefreshingWithNoMoreData();
}

std::shared_ptr<sf::UITableViewCell> SportHistoryView::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // A dequeued cell is removed from its superview and a new cell is built on each call, so cells
    // are not reused.
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    auto cell = std::make_shared<SportHistoryTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    // The row is within ReMenZiXunArr because numberOfRowsInSection reports its count.
    cell->fill(ReMenZiXunArr.at(static_cast<std::size_t>(indexPath.row)), itemStr);
    return cell;
}

std::shared_ptr<sf::UIView> SportHistoryView::viewForHeaderInSection(sf::UITableView&, int)
{
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    // 50 points high, as heightForHeaderInSection answers. The icon sits at the left and the
    // right-aligned title ends 10 points from the right edge.
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, W, 50 });
    header->setBackgroundColor(AppColors::lightBackground());
    auto icon = std::make_shared<sf::UIImageView>(sf::CGRect { 0, 0, 50, 50 });
    icon->setImage(sportImage);
    header->addSubview(icon);
    auto label = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0, W - 10, 50 });
    label->setText(sportTypeStr);
    label->setTextAlignment(sf::NSTextAlignment::Right);
    label->setFont(sf::UIFont::systemFontOfSize(15));
    label->setTextColor(PreHelper::colorWithHexString("676767"));
    header->addSubview(label);
    return header;
}

void SportHistoryView::commitEditingStyle(sf::UITableView&, sf::UITableViewCellEditingStyle style,
    const sf::NSIndexPath& indexPath)
{
    // Only a delete on a row that exists in the array sends a request.
    if (style != sf::UITableViewCellEditingStyle::Delete || indexPath.row < 0
        || static_cast<std::size_t>(indexPath.row) >= ReMenZiXunArr.count())
        return;
    const sf::Value record = ReMenZiXunArr.at(static_cast<std::size_t>(indexPath.row));
    // The entry's "time" goes out as "ds", next to its id and score and the list's item.
    sf::Value parameters = sf::Value::dictionary({
        { "id", record["id"] },
        { "score", record["score"] },
        { "item", itemStr },
        { "ds", record["time"] },
    });
    auto self = sf::sharedFrom(this);
    const int row = indexPath.row;
    NetworkService::postRequestWithURL(
        "del_history_record", parameters, sf::Value(),
        [self, record, row](const sf::Value& reply) { self->deleteReplied(reply, record, row); });
}

void SportHistoryView::deleteReplied(const sf::Value& reply, const sf::Value& record, int row)
{
    auto r = ServiceReply::received(reply);
    // Checked in order: no Result object shows the header message, code -1 shows the message, and
    // any other nonzero code does nothing. Only code 0 removes a row.
    if (!r.hasResult()) {
        if (const std::string text = r.headerMessage(); !text.empty())
            sf::ProgressHUD::showInfoWithStatus(text);
        return;
    }
    if (r.code() == -1) {
        if (const std::string text = r.message(); !text.empty())
            sf::ProgressHUD::showInfoWithStatus(text);
        return;
    }
    if (r.code() != 0)
        return;
    // The rows may have changed since the request went out (a refresh, another deletion): remove
    // the row that still holds this record, or nothing when none does.
    std::optional<std::size_t> index;
    // Compares object identity, not content, so two records with equal fields stay distinct.
    auto holds = [&](std::size_t i) { return ReMenZiXunArr.at(i).isSameObject(record); };
    if (row >= 0 && static_cast<std::size_t>(row) < ReMenZiXunArr.count() && holds(static_cast<std::size_t>(row)))
        index = static_cast<std::size_t>(row);
    for (std::size_t i = 0; !index && i < ReMenZiXunArr.count(); ++i)
        if (holds(i))
            index = i;
    if (!index)
        return;
    ReMenZiXunArr.removeAt(*index);
    // The table has one section, so every row is in section 0.
    ZXTableView->deleteRowsAtIndexPaths({ { 0, static_cast<int>(*index) } }, sf::UITableViewRowAnimation::Automatic);
}

void SportHistoryView::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Rows are deselected at once, without animation; a tap does nothing else.
    tableView.deselectRowAtIndexPath(indexPath, false);
}

/*
 * Builds the notice list. initWithFrame makes the view, resets its paging and data, and then
 * CreatTableview puts a grouped table that fills the frame inside it, with this view as both data
 * source and delegate. The table shows ten rows of freshly built NoticeTableViewCell placeholders
 * under a grey header with one fixed day label. Refreshing goes through ListPaging: a pull from
 * the top resets the page to 0, and then loadData hands the table to the paging helper.
 */
#include "app/NoticeTableView.h"

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "app/NoticeTableViewCell.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"

namespace {
// The same row count is returned for every section.
constexpr int kRowCount = 10;
}

NoticeTableView::NoticeTableView(const sf::CGRect& frame)
    : UIView(frame)
{
}

std::shared_ptr<NoticeTableView> NoticeTableView::initWithFrame(const sf::CGRect& frame)
{
    auto list = std::make_shared<NoticeTableView>(frame);
    list->m_paging.pageNum = 0;
    list->ReMenZiXunArr = sf::Value::array();
    list->m_cellTitleArr = { "篮球鞋", "足球鞋", "凉鞋" };
    list->CreatTableview(frame);
    return list;
}

void NoticeTableView::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.size.width, frame.size.height },
        sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(sf::UIColor::whiteColor());
    // initWithFrame calls this only after make_shared, so the view is already owned by a shared
    // pointer when sharedFrom runs.
    auto self = sf::sharedFrom(this);
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setSeparatorStyle(sf::UITableViewCellSeparatorStyle::None);
    addSubview(ZXTableView);
}

void NoticeTableView::addRefreshViews(sf::UITableView& tableView)
{
    // Captured weakly so the refresh callback does not hold the view; once the view is gone the
    // callback does nothing.
    std::weak_ptr<NoticeTableView> weak = sf::sharedFrom(this);
    ListPaging::addRefreshViews(tableView, [weak](bool fromTop) {
        if (auto self = weak.lock()) {
            if (fromTop)
                self->m_paging.pageNum = 0;
            self->loadData();
        }
    });
}

void NoticeTableView::loadData()
{
    m_paging.loadData(ZXTableView.get());
}

void NoticeTableView::EndRefresh(sf::UITableView& tableView)
{
    ListPaging::EndRefresh(&tableView);
}

int NoticeTableView::numberOfRowsInSection(sf::UITableView&, int)
{
    return kRowCount;
}

std::shared_ptr<sf::UITableViewCell> NoticeTableView::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath&)
{
    // A dequeued cell is only taken off its superview and dropped, so every row gets a newly built
    // cell.
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    return std::make_shared<NoticeTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
}

std::shared_ptr<sf::UIView> NoticeTableView::viewForHeaderInSection(sf::UITableView&, int)
{
    // The header is sized to the screen width, not the table's; its 36-point height matches
    // heightForHeaderInSection.
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, W, 36 });
    header->setBackgroundColor(PreHelper::colorWithHexString("dbdbdb"));
    auto label = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0, W, 36 });
    label->setText("今天 星期一");
    label->setFont(sf::UIFont::systemFontOfSize(13));
    label->setTextAlignment(sf::NSTextAlignment::Center);
    header->addSubview(label);
    return header;
}

void NoticeTableView::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Deselects at once, so a tap leaves no highlight and triggers nothing else.
    tableView.deselectRowAtIndexPath(indexPath, false);
}

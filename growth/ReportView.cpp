/*
 * Shows one page of graded results in a single-section table. setUp creates the table, with this
 * view as its delegate and data source, adds the two arrow buttons over the header, and posts
 * "get_report" for pageNum. The reply handler stores the page, copies its rows into ReMenZiXunArr
 * and reloads the table. Each row gets a new cell, filled through fillReportRow with its catalogue
 * item. The arrows change pageNum and post again, and the reply decides which arrows stay visible.
 */
#include "growth/ReportView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "growth/ReportRows/ReportTableViewCell.h"
#include "growth/ReportRows/SportItemCatalogue.h"
#include "network/NetworkService.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

// These tags tell ChangeAciton which arrow was tapped.
constexpr int kLeftTag = 1000;
constexpr int kRightTag = 2000;

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

std::shared_ptr<ReportView> ReportView::initWithFrame(const sf::CGRect& frame)
{
    auto view = std::make_shared<ReportView>(frame);
    // setUp runs only after make_shared, because CreatTableview and loadData take shared ownership
    // of the view through sharedFrom(this).
    view->setUp(frame);
    return view;
}

void ReportView::setUp(const sf::CGRect& frame)
{
    pageNum = 1;
    ReMenZiXunArr = sf::Value::array();
    CreatTableview(frame);
    creatLeftAndRightButton();
    loadData();
    setBackgroundColor(sf::UIColor::whiteColor());
}

void ReportView::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.size.width, frame.size.height },
        sf::UITableViewStyle::Plain);
    ZXTableView->setBackgroundColor(sf::UIColor::whiteColor());
    ZXTableView->setBounces(false);
    ZXTableView->setSeparatorStyle(sf::UITableViewCellSeparatorStyle::None);
    auto self = sf::sharedFrom(this);
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    addSubview(ZXTableView);
}

void ReportView::creatLeftAndRightButton()
{
    auto arrow = [this](const sf::CGRect& frame, const char* image, int tag) {
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        button->setFrame(frame);
        button->setImage(sf::UIImage::imageNamed(image), sf::UIControlStateNormal);
        button->setTag(tag);
        button->addTarget(this, &ReportView::ChangeAciton, sf::UIControlEventTouchUpInside);
        // Over the ends of the section header, fixed while the rows scroll.
        addSubview(button);
        return button;
    };
    leftBt = arrow({ 10, 12, 22, 22 }, "left", kLeftTag);
    rightBt = arrow({ screenWidth() - 32, 12, 22, 22 }, "right", kRightTag);
}

void ReportView::ChangeAciton(sf::UIButton* sender)
{
    if (!sender)
        return;
    // The counter moves at once, before any reply.
    if (sender->tag() == kLeftTag)
        --pageNum;
    else if (sender->tag() == kRightTag)
        ++pageNum;
    // Reloads the same page when the tag matches neither arrow.
    loadData();
}

void ReportView::loadData()
{
    auto self = sf::sharedFrom(this);
    // The page number goes as text, for example "page": "2". The strong self keeps the view alive
    // until the reply, and the default failure block only dismisses the spinner.
    NetworkService::postRequestWithURL(
        "get_report", sf::Value::dictionary({ { "page", std::to_string(pageNum) } }), sf::Value(),
        [self](const sf::Value& reply) { self->reportReplied(reply); });
}

void ReportView::reportReplied(const sf::Value& reply)
{
    // The list load reads its members without testing the result; no message is ever shown.
    const sf::Value result = ServiceReply(reply).result();
    const sf::Value page = result["report"];
    // A missing or non-dictionary "report" becomes an empty dictionary, so the title and rows then
    // read as none and the table empties.
    requstDateDic = page.isDictionary() ? page.shallowCopy() : sf::Value::dictionary();
    sf::ProgressHUD::dismiss();
    ReMenZiXunArr = sf::Value::array();
    const sf::Value rows = requstDateDic["report"];
    // Rows are copied one by one from the page's own "report" array; anything but an array adds
    // none.
    for (std::size_t i = 0; i < rows.count() && rows.isArray(); ++i)
        ReMenZiXunArr.append(rows[i]);
    ZXTableView->reloadData();
    // The right arrow shows only when the reply's "next" is 1. On page 1 the left arrow hides,
    // whatever the reply says.
    rightBt->setHidden(result["next"].intValue() != 1);
    leftBt->setHidden(pageNum == 1);
}

sf::Value ReportView::getInfoItemData(const std::string& itemId)
{
    return SportItemCatalogue::firstItem(itemId);
}

int ReportView::numberOfRowsInSection(sf::UITableView&, int)
{
    return static_cast<int>(ReMenZiXunArr.count());
}

std::shared_ptr<sf::UITableViewCell> ReportView::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // A dequeued cell is detached and dropped, so every row gets a newly built cell.
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    const sf::Value row = ReMenZiXunArr[indexPath.row];
    // The catalogue file is read for every row built; a row whose item it lacks gets none.
    const sf::Value info = getInfoItemData(row["item_id"].description());
    auto cell = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
    cell->fillReportRow(row, info);
    return cell;
}

std::shared_ptr<sf::UIView> ReportView::viewForHeaderInSection(sf::UITableView&, int)
{
    const sf::CGFloat w = screenWidth();
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, w, 50 });
    header->setBackgroundColor(AppColors::barBackground());
    auto title = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0, w, 50 });
    title->setTextAlignment(sf::NSTextAlignment::Center);
    title->setFont(sf::UIFont::systemFontOfSize(13));
    // Before the first reply this reads from the empty dictionary.
    title->setText(requstDateDic["title"].description());
    header->addSubview(title);
    return header;
}

void ReportView::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Tapped rows keep no selection: it is cleared at once, without animation.
    tableView.deselectRowAtIndexPath(indexPath, false);
}

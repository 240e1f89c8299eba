/*
 * Shows one day's training detail from the "get_oneday_detail" service. viewWillAppear requests
 * the day named by currDayStr, and onedayReplied keeps the result and passes its "item_list" to
 * dateSpGroup. dateSpGroup splits the rows into done (rendArr) and not done (unRendArr), then
 * reloads the table. The table has a summary section, a done section and, only when some row is
 * undone, a not-done section, which the Section numbers index. Tapping a not-done row pushes a
 * result entry screen preset with the selected child's sex and grade and with the shown day as the
 * make-up time.
 */
#include "training/SportProgressViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "growth/ReportRows/ReportTableViewCell.h"
#include "growth/ReportRows/SportItemCatalogue.h"
#include "network/NetworkService.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/text/AttributedString.h"

namespace {

// Table section indexes. NotDone exists only when numberOfSectionsInTableView returns 3.
enum Section { Summary = 0,
    Done = 1,
    NotDone = 2 };

// kSummaryHeight is also the rate label's height, so the large rate text spans the whole summary
// row.
constexpr sf::CGFloat kSummaryHeight = 112;
constexpr sf::CGFloat kRowHeight = 50;
constexpr sf::CGFloat kHeaderHeight = 25;

sf::CGSize screenSize()
{
    return sf::UIScreen::mainScreen().bounds().size;
}

// Builds a label in the system font at the given size. Callers set colour and alignment
// afterwards.
std::shared_ptr<sf::UILabel> label(const sf::CGRect& frame, sf::CGFloat fontSize, const std::string& text)
{
    auto view = std::make_shared<sf::UILabel>(frame);
    view->setFont(sf::UIFont::systemFontOfSize(fontSize));
    view->setText(text);
    return view;
}

} // namespace

SportProgressViewController::SportProgressViewController() = default;

void SportProgressViewController::viewDidLoad()
{
    setTitle("运动记录");
    const sf::CGSize screen = screenSize();
    // The table takes the full screen width and the screen height less 64 points.
    CreatTableview({ 0, 0, screen.width, screen.height - 64 });
}

void SportProgressViewController::viewWillAppear(bool animated)
{
    sf::UIViewController::viewWillAppear(animated);
    // Fetching on every appearance means a make-up entered on the pushed entry screen shows up
    // when this screen returns.
    getRequstDateFromSever();
}

void SportProgressViewController::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.size.width, frame.size.height },
        sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(AppColors::pageBackground());
    ZXTableView->setSeparatorStyle(sf::UITableViewCellSeparatorStyle::SingleLine);
    // The table holds this controller as both delegate and data source through the same shared
    // pointer.
    auto self = sf::sharedFrom(this);
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    view()->addSubview(ZXTableView);
}

void SportProgressViewController::getRequstDateFromSever()
{
    sf::Value parameters = sf::Value::dictionary();
    // An empty day sends no "ds" parameter at all.
    if (!currDayStr.empty())
        parameters.set("ds", currDayStr);
    // The reply block captures a shared pointer, so the controller stays alive until the reply
    // arrives, even after it leaves the screen.
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "get_oneday_detail", parameters, sf::Value(), [self](const sf::Value& reply) { self->onedayReplied(reply); });
}

void SportProgressViewController::onedayReplied(const sf::Value& reply)
{
    auto r = ServiceReply::received(reply);
    // The day that arrives shows no message.
    if (!r.showOutcome(ServiceReply::AcceptedMessage::Hidden))
        return;
    requstDateDic = r.result().shallowCopy();
    const sf::Value list = r.result()["item_list"];
    // A missing or non-array "item_list" becomes an empty list. Both row lists are then cleared,
    // and the table shows only the summary.
    dateSpGroup(list.isArray() ? list.shallowCopy() : sf::Value::array());
}

void SportProgressViewController::dateSpGroup(const sf::Value& rows)
{
    // Both lists are rebuilt from scratch on each reply, so a repeated fetch never duplicates
    // rows.
    rendArr = sf::Value::array();
    unRendArr = sf::Value::array();
    for (std::size_t i = 0; i < rows.count(); ++i) {
        const sf::Value row = rows[i];
        const sf::Value score = row["score"];
        // Only a score that is an empty string counts as not done. A missing score, or a number
        // even if 0, puts the row in the done list.
        if (score.isString() && score.string().empty())
            unRendArr.append(row);
        else
            rendArr.append(row);
    }
    // A reply can arrive before any table exists; the lists are still kept for the first load.
    if (ZXTableView)
        ZXTableView->reloadData();
}

sf::Value SportProgressViewController::getInfoItemData(const std::string& itemId)
{
    return SportItemCatalogue::firstItem(itemId);
}

int SportProgressViewController::numberOfSectionsInTableView(sf::UITableView&)
{
    // For example, 4 done rows and 0 undone rows give 2 sections, so no empty "not done" header is
    // shown.
    return unRendArr.count() > 0 ? 3 : 2;
}

int SportProgressViewController::numberOfRowsInSection(sf::UITableView&, int section)
{
    switch (section) {
    case Summary:
        return 1;
    case Done:
        return static_cast<int>(rendArr.count());
    case NotDone:
        return static_cast<int>(unRendArr.count());
    default:
        return 0;
    }
}

std::shared_ptr<sf::UITableViewCell> SportProgressViewController::summaryCell() const
{
    auto cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    const sf::CGFloat w = screenSize().width;
    const sf::UIColor grey = AppColors::hint();

    // The label is right-aligned in a 112-point box ending 10 points from the right edge. On a
    // 375-point screen it spans x 253 to 365.
    auto rate = label({ w - 122, 0, 112, kSummaryHeight }, 40, {});
    rate->setTextColor(grey);
    rate->setTextAlignment(sf::NSTextAlignment::Right);
    sf::AttributedString text(rateStr);
    // Only the first character takes the accent colour. For "2/5", just the "2" is coloured.
    text.addColor(AppColors::accent(), sf::NSMakeRange(0, 1));
    rate->setAttributedText(text);
    cell->contentView().addSubview(rate);

    auto day = label({ 10, 38, w, 15 }, 15, currDayStr);
    day->setTextColor(grey);
    cell->contentView().addSubview(day);
    cell->contentView().addSubview(label({ 10, 58, w, 15 }, 15, "当日运动完成进度"));
    return cell;
}

std::shared_ptr<sf::UITableViewCell> SportProgressViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    if (indexPath.section == Summary)
        return summaryCell();
    // The section picks the list, and the row index picks the entry within it.
    const sf::Value row = (indexPath.section == Done ? rendArr : unRendArr)[indexPath.row];
    // The item id's text form is the catalogue key.
    const sf::Value info = getInfoItemData(row["item_id"].description());
    auto cell = ReportTableViewCell::initWithStyle(sf::UITableViewCellStyle::Default, "Cell");
    // Done rows show the row's own data with its catalogue info. Undone rows get only the
    // catalogue info and the make-up form of the cell.
    if (indexPath.section == Done)
        cell->fillDoneRow(row, info);
    else
        cell->fillMakeUpRow(info);
    return cell;
}

std::optional<sf::CGFloat> SportProgressViewController::heightForRowAtIndexPath(sf::UITableView&,
    const sf::NSIndexPath& indexPath)
{
    return indexPath.section == Summary ? kSummaryHeight : kRowHeight;
}

std::optional<sf::CGFloat> SportProgressViewController::heightForHeaderInSection(sf::UITableView&, int section)
{
    // The summary gets a near-zero header, and the two item sections get a 25-point caption band.
    return section == Summary ? 0.1 : kHeaderHeight;
}

std::optional<sf::CGFloat> SportProgressViewController::heightForFooterInSection(sf::UITableView&, int)
{
    // Every section gets a near-zero footer.
    return 0.01;
}

std::shared_ptr<sf::UIView> SportProgressViewController::viewForHeaderInSection(sf::UITableView&, int section)
{
    // The summary section has no header view.
    if (section == Summary)
        return nullptr;
    const sf::CGFloat w = screenSize().width;
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, w, kHeaderHeight });
    header->setBackgroundColor(AppColors::pageBackground());
    auto title = label({ 16, 0, w, kHeaderHeight }, 13, section == Done ? "已经完成项目" : "未完成项目");
    title->setTextColor(AppColors::captionText());
    header->addSubview(title);
    return header;
}

void SportProgressViewController::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Only not-done rows open anything. Summary and done rows are just deselected.
    if (indexPath.section == NotDone)
        openMakeUp(unRendArr[indexPath.row]);
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void SportProgressViewController::openMakeUp(const sf::Value& row)
{
    auto* navigation = navigationController();
    // Without a navigation controller, a tap on an undone row does nothing.
    if (!navigation)
        return;
    const std::string itemId = row["item_id"].description();
    // The numeric form of the id chooses the screen, and the text form is passed to it as
    // item_idPar.
    const long long item = row["item_id"].intValue();
    std::shared_ptr<ResultEntryViewController> entry;
    // Items 2 and 7 use the single-band height and weight entry. Every other item uses the graded
    // entry.
    if (item == 2 || item == 7)
        entry = std::make_shared<SportRecod_WHViewController>();
    else
        entry = std::make_shared<SportRecodViewController>();
    // Sex and grade as the selected child has them now.
    const sf::Value child = AppStudentRecord::current().appStudentDic;
    entry->mySexpar = child["sex"].description();
    entry->gradePar = child["grade"].description();
    entry->isShowPickerBt = false;
    entry->item_idPar = itemId;
    // The entry records its result against the day this screen shows.
    entry->makeUpTime = currDayStr;
    navigation->pushViewController(entry, true);
}

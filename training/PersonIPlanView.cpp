/*
 * Shows the training plan as a grouped two-section table filled from the "training" request.
 * initWithFrame builds the table with this view as its delegate and data source, sends the
 * request, and sends it again on every "training" notification. trainingReplied keeps the reply
 * and splits it into used_listArr (section 0) and unused_listArr (section 1), then reloads. Each
 * cell looks up its item's name and icon in SportItemCatalogue by item_id, and section 0 rows also
 * show the hint and the record count. A tap reads the item id back from the cell's tag and pushes
 * a result entry screen through SupViewCon's navigation controller.
 */
#include "training/PersonIPlanView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/AppStudentRecord.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "growth/ReportRows/SportItemCatalogue.h"
#include "network/NetworkService.h"
#include "training/SportRecodViewController.h"
#include "training/SportRecod_WHViewController.h"
#include "training/personlPlanCell1.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

// A list member read as an array; anything else (a null cleaned to empty text) is no rows.
sf::Value arrayOrEmpty(const sf::Value& member)
{
    return member.isArray() ? member : sf::Value::array();
}

} // namespace

std::shared_ptr<PersonIPlanView> PersonIPlanView::initWithFrame(const sf::CGRect& frame)
{
    auto view = std::make_shared<PersonIPlanView>(frame);
    // The table must exist before the request goes out, because trainingReplied calls reloadData
    // on ZXTableView.
    view->CreatTableview(frame);
    view->getRequstDateFromSever();
    // The observer is registered with the shared view. Each "training" post, such as the one
    // ResultEntryViewController::postReloads makes after a commit, fetches the plan again.
    sf::NotificationCenter::defaultCenter().addObserver<PersonIPlanView>(
        view, "training", [](PersonIPlanView& list, const sf::Notification&) { list.getRequstDateFromSever(); });
    return view;
}

void PersonIPlanView::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.width(), frame.height() },
        sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(sf::UIColor::whiteColor());
    // The view hands itself to the table as a shared pointer, so this runs only after
    // initWithFrame has made the view with make_shared.
    auto self = sf::sharedFrom(this);
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    addSubview(ZXTableView);
}

void PersonIPlanView::getRequstDateFromSever()
{
    sf::Value parameters = sf::Value::dictionary();
    sf::Value grade = sf::UserDefaults::standard().objectForKey("grade");
    // A grade is sent only when one is stored. Without it the request goes out with an empty
    // dictionary.
    if (!grade.isNone())
        parameters.set("grade", grade);
    auto self = sf::sharedFrom(this);
    // The block holds the view strongly until the reply arrives.
    NetworkService::postRequestWithURL(
        "training", parameters, sf::Value(),
        [self](const sf::Value& reply) { self->trainingReplied(reply); });
}

void PersonIPlanView::trainingReplied(const sf::Value& reply)
{
    // The plan is read without testing "result"; no reply shows a message here.
    auto r = ServiceReply::received(reply);
    // When the reply has no result, an empty dictionary is used. Both lists then come out empty
    // and the headers show the description of missing keys.
    requstDateDic = r.hasResult() ? r.result() : sf::Value::dictionary();
    unused_listArr = arrayOrEmpty(requstDateDic["unused_list"]);
    used_listArr = arrayOrEmpty(requstDateDic["used_list"]);
    ZXTableView->reloadData();
}

sf::Value PersonIPlanView::getInfoItemData(const std::string& itemId)
{
    return SportItemCatalogue::firstItem(itemId);
}

int PersonIPlanView::numberOfRowsInSection(sf::UITableView&, int section)
{
    // Section 0 counts the used list and section 1 the unused list, matching listOf.
    return static_cast<int>(listOf(section).count());
}

std::optional<sf::CGFloat> PersonIPlanView::heightForFooterInSection(sf::UITableView&, int section)
{
    // Example: with no planned items, section 0 gets a 10-point footer. In every other case each
    // footer is 0.01 points high.
    return section == 0 && used_listArr.empty() ? 10 : 0.01;
}

std::shared_ptr<sf::UIView> PersonIPlanView::viewForHeaderInSection(sf::UITableView&, int section)
{
    const sf::CGRect frame { 5, 0, screenWidth(), 38 };
    auto header = std::make_shared<sf::UIView>(frame);
    header->setBackgroundColor(AppColors::lightBackground());
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setBackgroundColor(AppColors::lightBackground());
    label->setTextAlignment(sf::NSTextAlignment::Left);
    label->setFont(sf::UIFont::systemFontOfSize(13));
    // The header titles come from the reply, "used_title" for section 0 and "unused_title" for
    // section 1.
    label->setText(requstDateDic[section == 0 ? "used_title" : "unused_title"].description());
    header->addSubview(label);
    return header;
}

std::shared_ptr<sf::UITableViewCell> PersonIPlanView::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // A dequeued cell is only detached, and a fresh cell is built on every call, so cells are
    // never reused.
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    auto cell = std::make_shared<personlPlanCell1>(sf::UITableViewCellStyle::Default, "Cell");
    dataArr = listOf(indexPath.section);
    // The row is always below the count that numberOfRowsInSection gave for the same list.
    const sf::Value entry = dataArr.at(static_cast<std::size_t>(indexPath.row));
    const sf::Value itemId = entry["item_id"];
    const sf::Value info = getInfoItemData(itemId.description());

    cell->sportInfoLb->setText(info["name"].description());
    // The integer item id is kept in the tag, which is where didSelectRowAtIndexPath reads it
    // back.
    cell->setTag(static_cast<int>(itemId.intValue()));
    // The download block holds the image view weakly, so a pending image does not keep a discarded
    // cell's view alive.
    std::weak_ptr<sf::UIImageView> icon = cell->sportimageview;
    sf::setImageWithURL(cell->sportimageview, info["icon"].description(), nullptr,
        [icon](std::shared_ptr<sf::UIImage> image) {
            if (auto view = icon.lock())
                view->setImage(std::move(image));
        });

    // Only planned items narrow the name to half the width and show the requirement and the count.
    if (indexPath.section == 0) {
        const sf::CGFloat W = screenWidth();
        cell->sportInfoLb->setFrame({ 72, 10, W / 2, 20 });
        auto& requirement = *cell->requirementLb;
        requirement.setHidden(false);
        requirement.setFont(sf::UIFont::systemFontOfSize(9));
        // The hint is added after whatever text the new cell's requirement label already has.
        // Because the cell is new on each call, it is added only once.
        requirement.setText(requirement.text() + entry["hint"].description());
        // The height is measured from the full text at width W and then becomes the label's frame
        // height.
        const sf::CGFloat height = PreHelper::CalculationLbHeightSizefor(requirement.text(), requirement.font(), W).height;
        requirement.setNumberOfLines(0);
        requirement.setLineBreakMode(sf::NSLineBreakMode::ByTruncatingTail);
        requirement.setFrame({ 72, 30, W - 102, height });
        const sf::Value count = entry["count"];
        // Example: a count of 3 shows "记录3次". A count of 0 or a missing count shows "未记录".
        cell->countLb->setText(count.intValue() != 0 ? "记录" + count.description() + "次" : "未记录");
        cell->countLb->setHidden(false);
    }
    return cell;
}

void PersonIPlanView::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // The item id travels through the cell's tag, as its decimal text.
    int tag = 0;
    if (auto cell = tableView.cellForRowAtIndexPath(indexPath))
        tag = cell->tag();
    const std::string itemId = std::to_string(tag);

    std::shared_ptr<ResultEntryViewController> entry;
    // Items 2 and 7 open the height and weight entry screen. Every other id opens
    // SportRecodViewController.
    if (tag == 2 || tag == 7)
        entry = std::make_shared<SportRecod_WHViewController>();
    else
        entry = std::make_shared<SportRecodViewController>();
    entry->setHidesBottomBarWhenPushed(true);
    const sf::Value& child = AppStudentRecord::current().appStudentDic;
    entry->mySexpar = child["sex"].description();
    entry->gradePar = child["grade"].description();
    entry->item_idPar = itemId;
    // Nothing is pushed when the owning screen is gone or has no navigation controller. The row is
    // still deselected.
    if (auto screen = SupViewCon.lock())
        if (auto* navigation = screen->navigationController())
            navigation->pushViewController(entry, true);
    tableView.deselectRowAtIndexPath(indexPath, false);
}

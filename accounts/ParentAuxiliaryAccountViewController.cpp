/*
 * Lists the main account's auxiliary accounts from "get_assist_list", one row each, followed by an
 * add row that opens a modal form. A swipe on an account row sends "del_assist_account", keyed by
 * the phone shown in that row. The row is removed only after the reply. The form's reloadmyData
 * block refetches the list, and each reply replaces ListArr and reloads the table.
 */
#include "accounts/ParentAuxiliaryAccountViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "accounts/AccountTables.h"
#include "accounts/AddParentAuxiliaryAccountViewController.h"
#include "accounts/ParentTableViewCell.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"

namespace {

// The add row's label and the test in didSelectRowAtIndexPath both use this text, so they change
// together.
constexpr const char* kAddRowTitle = "添加辅助帐号";
constexpr sf::CGFloat kRowHeight = 55;
constexpr sf::CGFloat kHeaderHeight = 27;

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

void ParentAuxiliaryAccountViewController::viewDidLoad()
{
    setTitle("辅助帐号管理");
    view()->setBackgroundColor(AppColors::pageBackground());
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    ZXTableView = makeGroupedTable({ 0, 0, screen.width, screen.height + 64 },
        sf::sharedFrom(this));
    view()->addSubview(ZXTableView);
    creatheaderImageView();
    getRequstDateFromSever();
}

void ParentAuxiliaryAccountViewController::viewWillDisappear(bool)
{
    // On leaving, the navigation bar is set not translucent for whichever screen shows next.
    if (auto* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
}

void ParentAuxiliaryAccountViewController::getRequstDateFromSever()
{
    auto self = sf::sharedFrom(this);
    // The block holds this screen until the reply comes.
    NetworkService::postRequestWithURL(
        "get_assist_list", sf::Value(), sf::Value(), [self](const sf::Value& reply) { self->listReplied(reply); });
}

void ParentAuxiliaryAccountViewController::listReplied(const sf::Value& reply)
{
    // The list is read without testing "result".
    auto received = ServiceReply::received(reply);
    // A reply without a Result object leaves the list and the table as they were.
    if (received.showMissingResult())
        return;
    requstDateDic = received.result().shallowCopy();
    const sf::Value list = received.result()["alist"];
    // A missing or non-array "alist" gives an empty list, so only the add row shows.
    ListArr = list.isArray() ? list.shallowCopy() : sf::Value::array();
    ZXTableView->reloadData();
}

int ParentAuxiliaryAccountViewController::accountCount() const
{
    // Zero until the first reply, so the table then has just the add row.
    return ListArr.isArray() ? static_cast<int>(ListArr.count()) : 0;
}

int ParentAuxiliaryAccountViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    // One row per account plus the add row: two accounts give rows 0 and 1 for them and row 2 for
    // the add row.
    return accountCount() + 1;
}

std::shared_ptr<sf::UITableViewCell> ParentAuxiliaryAccountViewController::cellForRowAtIndexPath(
    sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    dropReusedCell(tableView);
    auto cell = std::make_shared<ParentTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    const sf::CGFloat width = screenWidth();
    // 43 high from y 6 centres the avatar in a 55 row (6 + 43 + 6).
    cell->myImageview->setFrame({ 16, 6, 43, 43 });
    if (indexPath.row < accountCount()) {
        const sf::Value account = ListArr[indexPath.row];
        cell->setAccessoryType(sf::UITableViewCellAccessoryType::None);
        sf::setImageWithURL(cell->myImageview, account["img"].description(), sf::UIImage::imageNamed("fm10_user"));
        cell->parentLb->setFrame({ 70, 9, width - 96, 16 });
        // An account row shows the role on the top line and the phone below it; commitEditingStyle
        // reads that phone back.
        cell->parentLb->setText(account["role"].description());
        cell->phoneNum->setFrame({ 70, 34, width - 96, 16 });
        cell->phoneNum->setText(account["assist_phone"].description());
        return cell;
    }
    cell->setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);
    cell->myImageview->setImage(sf::UIImage::imageNamed("icon_increase_1"));
    cell->myImageview->setContentMode(sf::UIViewContentMode::Center);
    // The add row has a single line, lowered to y 20, and hides the phone label.
    cell->parentLb->setFrame({ 70, 20, width - 96, 16 });
    cell->parentLb->setText(kAddRowTitle);
    cell->parentLb->setTextColor(AppColors::accent());
    cell->phoneNum->setHidden(true);
    return cell;
}

bool ParentAuxiliaryAccountViewController::canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath)
{
    // Only account rows can be swiped; the add row cannot.
    return indexPath.row < accountCount();
}

std::optional<std::string> ParentAuxiliaryAccountViewController::titleForDeleteConfirmationButtonForRowAtIndexPath(
    sf::UITableView&, const sf::NSIndexPath&)
{
    return "删除";
}

void ParentAuxiliaryAccountViewController::commitEditingStyle(sf::UITableView& tableView,
    sf::UITableViewCellEditingStyle style,
    const sf::NSIndexPath& indexPath)
{
    if (style != sf::UITableViewCellEditingStyle::Delete)
        return;
    auto cell = std::dynamic_pointer_cast<ParentTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // The account is named by the phone text shown in the swiped cell.
    sf::Value parameters = sf::Value::dictionary({ { "assist_phone", cell->phoneNum->text() } });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "del_assist_account", parameters, sf::Value(),
        [self, indexPath](const sf::Value& reply) { self->deleteReplied(reply, indexPath); });
}

void ParentAuxiliaryAccountViewController::deleteReplied(const sf::Value& reply, const sf::NSIndexPath& indexPath)
{
    // The path is checked against the current list, which a refetch may have changed meanwhile.
    // The record goes before the row, so two accounts plus the add row, three rows, become two.
    if (!removalAccepted(reply) || indexPath.row < 0 || indexPath.row >= accountCount())
        return;
    ListArr.removeAt(static_cast<std::size_t>(indexPath.row));
    ZXTableView->deleteRowsAtIndexPaths({ indexPath }, sf::UITableViewRowAnimation::Automatic);
}

std::optional<sf::CGFloat> ParentAuxiliaryAccountViewController::heightForRowAtIndexPath(sf::UITableView&,
    const sf::NSIndexPath&)
{
    return kRowHeight;
}

std::optional<sf::CGFloat> ParentAuxiliaryAccountViewController::heightForHeaderInSection(sf::UITableView&, int)
{
    return kHeaderHeight;
}

std::optional<sf::CGFloat> ParentAuxiliaryAccountViewController::heightForFooterInSection(sf::UITableView&, int)
{
    return 0.01;
}

std::shared_ptr<sf::UIView> ParentAuxiliaryAccountViewController::viewForHeaderInSection(sf::UITableView&, int)
{
    const sf::CGFloat width = screenWidth();
    // The single section's caption strip, as high as heightForHeaderInSection gives.
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, kHeaderHeight });
    header->setBackgroundColor(AppColors::lightBackground());
    auto label = std::make_shared<sf::UILabel>(sf::CGRect { 15, 0, width, kHeaderHeight });
    label->setText("辅助帐号");
    label->setFont(sf::UIFont::systemFontOfSize(12));
    label->setTextColor(AppColors::fieldText());
    header->addSubview(label);
    return header;
}

void ParentAuxiliaryAccountViewController::didSelectRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // The add row is known by its label, whatever its place.
    auto cell = std::dynamic_pointer_cast<ParentTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    if (cell && cell->parentLb->text() == kAddRowTitle)
        openAddForm();
    // Account rows open nothing; every row is deselected at once.
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void ParentAuxiliaryAccountViewController::openAddForm()
{
    auto form = std::make_shared<AddParentAuxiliaryAccountViewController>();
    // The block holds the list until the form goes.
    auto self = sf::sharedFrom(this);
    // Each submit in the form can refresh this list through the block.
    form->reloadmyData = [self] { self->getRequstDateFromSever(); };
    auto navigation = std::make_shared<sf::UINavigationController>(form);
    // Presented from the navigation controller when there is one, otherwise from this screen
    // itself.
    if (auto* host = navigationController())
        host->presentViewController(navigation, true);
    else
        presentViewController(navigation, true);
}

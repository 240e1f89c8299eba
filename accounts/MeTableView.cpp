/*
 * Drives the personal tab's list. It fetches "me", keeps the reply and its child records, and
 * rebuilds the table on each reply or "me" notification. Taps open the parent, child, add-child,
 * auxiliary-account and settings screens through the hosting screen's navigation controller. Those
 * screens call back through the delegate methods here, most of which end in a refetch. A swipe on
 * a child row sends "unbind_student" and removes the row only after the reply, and
 * releaseOpenedScreens breaks the strong links among the list, its host and the opened screens.
 */
#include "accounts/MeTableView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "accounts/AccountTables.h"
#include "accounts/ParentAuxiliaryAccountViewController.h"
#include "accounts/ParentTableViewCell.h"
#include "accounts/SettingViewController.h"
#include "foundation/NotificationCenter.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/overlays/ProgressHUD.h"

std::shared_ptr<MeTableView> MeTableView::initWithFrame(const sf::CGRect& frame)
{
    // The list is already owned by a shared_ptr when CreatTableview and the request take
    // sharedFrom(this).
    auto list = std::make_shared<MeTableView>(frame);
    list->CreatTableview(frame);
    list->getRequstDateFromSever();
    // Each "me" notification refetches, so other screens can refresh this list by posting it.
    sf::NotificationCenter::defaultCenter().addObserver<MeTableView>(
        list, "me", [](MeTableView& self, const sf::Notification&) { self.getRequstDateFromSever(); });
    return list;
}

MeTableView::MeTableView(const sf::CGRect& frame)
    : sf::UIView(frame)
{
}

void MeTableView::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = makeGroupedTable({ 0, 0, frame.size.width, frame.size.height },
        sf::sharedFrom(this));
    ZXTableView->setBackgroundColor(AppColors::pageBackground());
    addSubview(ZXTableView);
}

void MeTableView::getRequstDateFromSever()
{
    auto self = sf::sharedFrom(this);
    // The reply block holds the list strongly, so it stays alive until the reply comes.
    NetworkService::postRequestWithURL(
        "me", sf::Value(), sf::Value(), [self](const sf::Value& reply) { self->meReplied(reply); });
}

void MeTableView::meReplied(const sf::Value& reply)
{
    // The members are read without testing "result"; a reply without a Result object empties the list.
    ServiceReply received(reply);
    // With no Result object, both fields become empty containers rather than keeping the previous
    // data, so section 1 then shows no child rows.
    requstDateDic = received.hasResult() ? received.result().shallowCopy() : sf::Value::dictionary();
    const sf::Value children = requstDateDic["clist"];
    studentListArr = children.isArray() ? children.shallowCopy() : sf::Value::array();
    // A "major" that reads as 0 makes this a major account, with the add row and the
    // auxiliary-account menu.
    isMajor = requstDateDic["major"].intValue() == 0;
    sf::ProgressHUD::dismiss();
    ZXTableView->reloadData();
}

void MeTableView::tapImgaViewAction()
{
}

void MeTableView::setDefaultStudent()
{
    // The acted-on cell's tag is its child index; with no acted-on cell, marked is -1 and every
    // record gets "0".
    const int marked = currAcitonCell ? currAcitonCell->tag() : -1;
    for (int i = 0; i < childCount(); ++i) {
        sf::Value record = studentListArr[i];
        if (record.isDictionary())
            record.set("student_select", i == marked ? "1" : "0");
    }
    // The refetch then replaces studentListArr with the server's list, and "reload_index" is
    // posted for observers elsewhere.
    getRequstDateFromSever();
    sf::NotificationCenter::defaultCenter().post("reload_index");
}

void MeTableView::updateChildAvaterImage(const std::shared_ptr<sf::UIImage>& image)
{
    if (currChildAvaterView)
        currChildAvaterView->setImage(image);
}

void MeTableView::updataParentName(const std::string& name)
{
    if (currparentLb)
        currparentLb->setText(name);
    getRequstDateFromSever();
}

void MeTableView::updataAvaterImage(const std::shared_ptr<sf::UIImage>& image)
{
    if (currAvaterView)
        currAvaterView->setImage(image);
}

void MeTableView::updataData()
{
    getRequstDateFromSever();
}

void MeTableView::commitEditingStyle(sf::UITableView& tableView, sf::UITableViewCellEditingStyle style,
    const sf::NSIndexPath& indexPath)
{
    if (style != sf::UITableViewCellEditingStyle::Delete)
        return;
    auto cell = std::dynamic_pointer_cast<ChildTableViewCell>(tableView.cellForRowAtIndexPath(indexPath));
    // Nothing is sent when the table gives back no child cell for the path.
    if (!cell)
        return;
    // The rule reads the mark the row shows.
    if (!cell->selectView->isHidden()) {
        sf::ProgressHUD::showErrorWithStatus("默认选中状态孩子不能解除绑定！");
        return;
    }
    sf::Value parameters = sf::Value::dictionary({ { "unbind_student_id", cell->student_ID } });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "unbind_student", parameters, sf::Value(),
        [self, indexPath](const sf::Value& reply) { self->unbindReplied(reply, indexPath); });
}

void MeTableView::unbindReplied(const sf::Value& reply, const sf::NSIndexPath& indexPath)
{
    // The path is checked again against the current list, because a refetch may have shrunk it
    // while the request was out: with two children left, a pending row 2 is dropped.
    if (!removalAccepted(reply) || indexPath.row < 0 || indexPath.row >= childCount())
        return;
    // The record goes before the row so the row count matches the deletion: three children plus
    // the add row make four rows, then three.
    studentListArr.removeAt(static_cast<std::size_t>(indexPath.row));
    ZXTableView->deleteRowsAtIndexPaths({ indexPath }, sf::UITableViewRowAnimation::Automatic);
}

void MeTableView::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    if (indexPath.section == 0) {
        openParent(cell);
    } else if (indexPath.section == 1) {
        if (indexPath.row < childCount())
            openChild(cell, indexPath.row);
        else
            openAddChild();
    } else if (indexPath.section == 2 && isMajor) {
        // Section 2 is the auxiliary-account menu only for a major account; otherwise it, like
        // section 3, opens settings.
        openAuxiliaryAccounts();
    } else {
        openSettings();
    }
    tableView.deselectRowAtIndexPath(indexPath, false);
}

void MeTableView::push(const std::shared_ptr<sf::UIViewController>& screen)
{
    screen->setHidesBottomBarWhenPushed(true);
    // Without a host or a navigation controller, the screen is not shown.
    if (auto* navigation = SupViewCon ? SupViewCon->navigationController() : nullptr)
        navigation->pushViewController(screen, true);
}

void MeTableView::openParent(const std::shared_ptr<sf::UITableViewCell>& cell)
{
    // The parent profile is built once and reused, so its delegate is set only on first use.
    if (!parentViewCon) {
        parentViewCon = std::make_shared<ParentViewController>();
        parentViewCon->delegate = sf::sharedFrom(this);
    }
    currAcitonCell = cell;
    if (auto parentCell = std::dynamic_pointer_cast<ParentTableViewCell>(cell)) {
        parentViewCon->phoneStr = parentCell->phoneNum->text();
        parentViewCon->nameStr = parentCell->parentLb->text();
    }
    parentViewCon->roleStr = requstDateDic["role"].description();
    parentViewCon->imageUrl = imgUrlStr;
    push(parentViewCon);
}

void MeTableView::openChild(const std::shared_ptr<sf::UITableViewCell>& cell, int row)
{
    currAcitonCell = cell;
    if (auto childCell = std::dynamic_pointer_cast<ChildTableViewCell>(cell))
        currChildAvaterView = childCell->myimageview;
    // The last profile goes once replaced; its avatar picker would keep it.
    if (childViewCon)
        childViewCon->dropPhotoPicker();
    // A new child profile is made for every tap, filled with a copy of the record, or an empty
    // dictionary if the record is not one.
    childViewCon = std::make_shared<ChildViewController>();
    childViewCon->isMajor = isMajor;
    childViewCon->delegate = sf::sharedFrom(this);
    const sf::Value record = studentListArr[row];
    childViewCon->childInfoDic = record.isDictionary() ? record.shallowCopy() : sf::Value::dictionary();
    push(childViewCon);
}

void MeTableView::openAddChild()
{
    auto addChild = std::make_shared<AddChildViewController>();
    addChild->delegate = sf::sharedFrom(this);
    addChild->isMajor = isMajor;
    // The add-child form is presented in its own navigation controller rather than pushed, and
    // nothing here keeps it.
    auto navigation = std::make_shared<sf::UINavigationController>(addChild);
    if (auto* host = SupViewCon ? SupViewCon->navigationController() : nullptr)
        host->presentViewController(navigation, true);
}

void MeTableView::openAuxiliaryAccounts()
{
    parnentAuxiliaryAccountViewCon = std::make_shared<ParentAuxiliaryAccountViewController>();
    push(parnentAuxiliaryAccountViewCon);
}

void MeTableView::openSettings()
{
    if (!settingViewCon)
        settingViewCon = std::make_shared<SettingViewController>();
    push(settingViewCon);
}

void MeTableView::releaseOpenedScreens()
{
    // The opened screens are asked to release their links while still held; then every pointer is
    // reset, the host last.
    if (childViewCon)
        childViewCon->releaseLinks();
    if (parentViewCon)
        parentViewCon->releaseLinks();
    childViewCon.reset();
    parentViewCon.reset();
    settingViewCon.reset();
    parnentAuxiliaryAccountViewCon.reset();
    currAcitonCell.reset();
    SupViewCon.reset();
}

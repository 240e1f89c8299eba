/*
 * Shows one child's profile in a grouped table, with the avatar in section 0 and name, sex and
 * school in sections 1 to 3, each in a field that cannot be edited. A bottom bar's button posts
 * "select_student". On an accepted reply it stores the child's id as the default, tells the
 * delegate, posts "training" and pops the screen. Tapping the avatar, only when isMajor is set,
 * runs a GetPhotos made on first use. Its retunGetImageData callback updates the avatar.
 * releaseLinks breaks the strong links this screen shares with its delegate and that picker.
 */
#include "accounts/ChildViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "accounts/AccentButton.h"
#include "accounts/AccountTables.h"
#include "accounts/ProfileHeader.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/view/UIViewAnimation.h"

void ChildViewController::viewDidLoad()
{
    setTitle("孩子资料");
    view()->setBackgroundColor(AppColors::pageBackground());
    // Titles are indexed by section, and the empty strings leave the labels of sections 0 and 4
    // blank.
    m_cellTitleArr = { "", "姓名", "性别", "学校", "" };
    // Starts the field list empty, so it holds only fields made by cellForRowAtIndexPath from here
    // on.
    m_textfieldArr.clear();
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The frame is 64 points taller than the screen, and CreatTableview places it at y -64. On a
    // 667-point screen the table therefore spans -64 to 667 and its bottom meets the screen's
    // bottom.
    CreatTableview({ 0, 0, screen.width, screen.height + 64 });
    // Made before any cell, so section 0's cell can reuse this one view. The early return in
    // creatheaderImageView keeps repeat calls from replacing it.
    creatheaderImageView();
    setdefaultStudent();

    auto self = sf::sharedFrom(this);
    auto& center = sf::NotificationCenter::defaultCenter();
    center.addObserver<ChildViewController>(self, sf::UIKeyboardWillShowNotification,
        [](ChildViewController& target, const sf::Notification&) { target.keyboardWillShow(); });
    center.addObserver<ChildViewController>(self, sf::UIKeyboardWillHideNotification,
        [](ChildViewController& target, const sf::Notification&) { target.keyboardWillHide(); });
    // A tap anywhere on the view ends editing, which hides the keyboard.
    UIViewHelper::addGestureRecognizer(0, view(), &ChildViewController::tapAction, self);
}

void ChildViewController::CreatTableview(const sf::CGRect& frame)
{
    auto self = sf::sharedFrom(this);
    ZXTableView = makeGroupedTable({ 0, -64, frame.size.width, frame.size.height }, self);
    profile_header::insetBelowBar(*ZXTableView);
    view()->addSubview(ZXTableView);
}

void ChildViewController::creatheaderImageView()
{
    // Keeps the first avatar view, and the gesture added with it, for the screen's life.
    if (m_headImageView)
        return;
    m_headImageView = profile_header::makeAvatarView();
    auto self = sf::sharedFrom(this);
    UIViewHelper::addGestureRecognizer(0, m_headImageView, &ChildViewController::headerImageTapAciton, self);
}

void ChildViewController::setdefaultStudent()
{
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The bar covers the bottom 48 points of the screen, and the 0.5-point grey line on its top
    // edge separates it from the table.
    auto bar = std::make_shared<sf::UIView>(sf::CGRect { 0, screen.height - 48, screen.width, 48 });
    bar->setBackgroundColor(sf::UIColor::whiteColor());
    auto line = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, screen.width, 0.5 });
    line->setBackgroundColor(sf::UIColor::grayColor());
    bar->addSubview(line);
    // Centred horizontally: x = (width - 200) / 2, which is 87.5 on a 375-point screen.
    auto button = makeAccentButton({ (screen.width - 200) / 2, 9, 200, 30 }, "设置当前孩子为默认选中", 15);
    button->titleLabel().setFont(sf::UIFont::systemFontOfSize(15));
    button->addTarget(this, &ChildViewController::setDefaultBtnAciont, sf::UIControlEventTouchUpInside);
    bar->addSubview(button);
    view()->addSubview(bar);
}

void ChildViewController::setDefaultBtnAciont()
{
    // Both values are sent as text, through description(), even when the child dictionary holds
    // them as numbers.
    sf::Value parameters = sf::Value::dictionary({
        { "select_student_id", childInfoDic["student_id"].description() },
        { "name", childInfoDic["student_name"].description() },
    });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "select_student", parameters, sf::Value(), [self](const sf::Value& reply) { self->selectStudentReplied(reply); });
}

void ChildViewController::selectStudentReplied(const sf::Value& reply)
{
    // When showOutcome reports the reply as not accepted, nothing is stored and the screen stays.
    if (!ServiceReply::received(reply).showOutcome())
        return;
    // The id is written before the delegate and the "training" notification run, so both follow
    // the new default.
    sf::UserDefaults::standard().setObject(childInfoDic["student_id"].description(), "student_id");
    // The personal tab marks the child, fetches "me" and posts "reload_index"; "training" follows.
    if (delegate)
        delegate->setDefaultStudent();
    sf::NotificationCenter::defaultCenter().post("training");
    // Pops only when the screen sits in a navigation controller, and otherwise stays.
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void ChildViewController::headerImageTapAciton()
{
    // Without main-account rights the user gets a message and no picker opens.
    if (!isMajor) {
        sf::ProgressHUD::showInfoWithStatus("亲，你无权修改孩子图像！");
        return;
    }
    // The picker is made once and kept. It holds this screen strongly as supViewCon and as
    // delegate, until dropPhotoPicker or releaseLinks cuts those links.
    if (!m_getPhotos) {
        m_getPhotos = std::make_shared<GetPhotos>();
        m_getPhotos->supViewCon = sharedController();
        m_getPhotos->delegate = sf::sharedFrom(this);
    }
    // Type "0" with the child's id uploads the avatar as this child's.
    m_getPhotos->changeAvatarAction("0", childInfoDic["student_id"].description());
}

void ChildViewController::retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& imagedate)
{
    // The new image is shown at once, before the upload's reply arrives.
    m_headImageView->setImage(image);
    if (delegate)
        delegate->updateChildAvaterImage(image);
    const std::string childId = childInfoDic["student_id"].description();
    // Only the child stored as the default triggers "RELOADAVATERIMAGEVIEW", so changing another
    // child's avatar sends no broadcast.
    if (childId == sf::UserDefaults::standard().objectForKey("student_id").description()) {
        // The image goes as its encoded bytes; a reader decodes them.
        sf::NotificationCenter::defaultCenter().post("RELOADAVATERIMAGEVIEW",
            sf::Value::dictionary({ { "img", sf::Data { imagedate } } }));
    }
}

void ChildViewController::keyboardWillShow()
{
    // The offset is a fixed 150 points, whatever the keyboard's height.
    moveViewTo(-150);
}

void ChildViewController::keyboardWillHide()
{
    moveViewTo(0);
}

void ChildViewController::moveViewTo(sf::CGFloat y)
{
    auto moving = view();
    // The view is captured by its shared pointer, so the animation block holds its own reference.
    sf::UIView::animateWithDuration(0.3, [moving, y] {
        sf::CGRect frame = moving->frame();
        frame.origin.y = y;
        moving->setFrame(frame);
    });
}

void ChildViewController::tapAction()
{
    view()->endEditing(true);
}

void ChildViewController::releaseLinks()
{
    delegate.reset();
    dropPhotoPicker();
}

void ChildViewController::dropPhotoPicker()
{
    // First clears the picker's strong links back to this screen. A picker still held elsewhere
    // then no longer keeps the screen alive.
    if (m_getPhotos)
        m_getPhotos->releaseLinks();
    m_getPhotos.reset();
}

std::shared_ptr<sf::UITableViewCell> ChildViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // Each call builds a fresh cell and field; no cell is dequeued for reuse.
    dropReusedCell(tableView);
    auto cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    auto field = profile_header::makeRowField();
    field->setUserInteractionEnabled(false);
    field->setTextColor(AppColors::fieldText());
    cell->addSubview(field);
    // Every call appends, so a row shown again adds a second field. The list keeps fields in the
    // order they were made, and that is the order commitAciont scans.
    m_textfieldArr.push_back(field);

    switch (indexPath.section) {
    case 0:
        field->setPlaceholder("孩子的学号");
        // The avatar loads from "student_img", and "fm10_user" shows until it arrives or if it
        // fails.
        sf::setImageWithURL(m_headImageView, childInfoDic["student_img"].description(), sf::UIImage::imageNamed("fm10_user"));
        profile_header::addHeader(*cell, m_headImageView);
        break;
    case 1:
        field->setText(childInfoDic["student_name"].description());
        break;
    case 2:
        field->setText(PreHelper::getSexDic()[childInfoDic["student_sex"].description()].description());
        break;
    case 3:
        field->setText(childInfoDic["student_school"].description());
        break;
    default:
        break;
    }
    // The bounds check keeps any section past the title list from reading out of range.
    if (indexPath.section >= 0 && static_cast<std::size_t>(indexPath.section) < m_cellTitleArr.size()) {
        cell->textLabel()->setText(m_cellTitleArr[static_cast<std::size_t>(indexPath.section)]);
        cell->textLabel()->setTextColor(AppColors::fieldText());
    }
    return cell;
}

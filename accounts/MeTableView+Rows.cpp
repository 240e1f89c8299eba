/*
 * Builds the personal tab's rows from the last "me" reply in requstDateDic and studentListArr:
 * section 0 is the parent, section 1 holds the children plus an add row for a major account, and
 * each later section is one menu row. Each call makes a new cell. The parent and child builders
 * leave references behind (URL, avatar view, name label, row tag, student id) that MeTableView.cpp
 * reads later. didSelectRowAtIndexPath uses the same section and row split as these counts, so a
 * change to one needs the other.
 */
#include "accounts/MeTableView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "accounts/AccountTables.h"
#include "accounts/ParentTableViewCell.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/graphics/UIScreen.h"

namespace {

// Width of the main screen rather than of this view, so headers span the screen whatever frame the
// list got.
sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

int MeTableView::childCount() const
{
    // Zero while the list is not an array, so every row test below treats the state before the
    // first reply as no children.
    return studentListArr.isArray() ? static_cast<int>(studentListArr.count()) : 0;
}

int MeTableView::numberOfSectionsInTableView(sf::UITableView&)
{
    // A major account gets four sections: parent, children, auxiliary-account menu and settings.
    // Any other account gets three, with settings as section 2.
    return isMajor ? 4 : 3;
}

int MeTableView::numberOfRowsInSection(sf::UITableView&, int section)
{
    if (section != 1)
        return 1;
    // Before the first reply there are no rows, not even the add row.
    if (!studentListArr.isArray())
        return 0;
    // For example, two children give three rows for a major account, the last being the add row,
    // and two rows otherwise.
    return childCount() + (isMajor ? 1 : 0);
}

std::shared_ptr<sf::UITableViewCell> MeTableView::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    dropReusedCell(tableView);
    switch (indexPath.section) {
    case 0:
        return parentRow();
    case 1:
        // Rows past the children are the add row: with two children, row 2 goes to addChildRow.
        return indexPath.row < childCount() ? childRow(indexPath.row) : addChildRow(indexPath.row);
    case 2:
        return isMajor ? menuRow("管理辅帐号", "icon_manger") : menuRow("设置", "icon_setting");
    default:
        return menuRow("设置", "icon_setting");
    }
}

std::shared_ptr<sf::UITableViewCell> MeTableView::parentRow()
{
    auto cell = std::make_shared<ParentTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    // Kept for openParent, which hands this URL to the parent profile.
    imgUrlStr = requstDateDic["img"].description();
    sf::setImageWithURL(cell->myImageview, imgUrlStr, sf::UIImage::imageNamed("fm10_user"));
    // The latest parent cell's avatar view and name label are what updataAvaterImage and
    // updataParentName change in place.
    currAvaterView = cell->myImageview;
    currparentLb = cell->parentLb;
    cell->parentLb->setText(requstDateDic["name"].description());
    cell->phoneNum->setText(requstDateDic["phone"].description());
    return cell;
}

std::shared_ptr<sf::UITableViewCell> MeTableView::childRow(int row)
{
    auto cell = std::make_shared<ChildTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    // The tag is the child's index in studentListArr; setDefaultStudent reads it back from the
    // acted-on cell.
    cell->setTag(row);
    const sf::Value record = studentListArr[row];
    // commitEditingStyle sends this id when the row is swiped away.
    cell->student_ID = record["student_id"].description();
    sf::setImageWithURL(cell->myimageview, record["student_img"].description(), sf::UIImage::imageNamed("fm10_user"));
    cell->childNameLb->setText(record["student_name"].description());
    // A tap on the avatar itself opens nothing.
    cell->myimageview->setUserInteractionEnabled(true);
    UIViewHelper::addGestureRecognizer(0, cell->myimageview, &MeTableView::tapImgaViewAction,
        sf::sharedFrom(this));
    // The mark shows only for a student_select of 1, and commitEditingStyle refuses to unbind a
    // row that shows it.
    cell->selectView->setHidden(record["student_select"].intValue() != 1);
    return cell;
}

std::shared_ptr<sf::UITableViewCell> MeTableView::addChildRow(int row)
{
    auto cell = std::make_shared<ChildTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    cell->setTag(row);
    cell->childNameLb->setText("添加孩子");
    cell->childNameLb->setTextColor(AppColors::accent());
    cell->myimageview->setImage(sf::UIImage::imageNamed("icon_increase_1"));
    cell->myimageview->setContentMode(sf::UIViewContentMode::Center);
    cell->selectView->setHidden(true);
    return cell;
}

std::shared_ptr<sf::UITableViewCell> MeTableView::menuRow(const std::string& title, const std::string& icon)
{
    auto cell = std::make_shared<ChildTableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    cell->childNameLb->setText(title);
    cell->myimageview->setImage(sf::UIImage::imageNamed(icon));
    cell->myimageview->setContentMode(sf::UIViewContentMode::Center);
    cell->selectView->setHidden(true);
    return cell;
}

bool MeTableView::canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath)
{
    // Only child rows can be swiped; the add row, the parent row and the menu rows cannot.
    return indexPath.section == 1 && indexPath.row < childCount();
}

std::optional<std::string> MeTableView::titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&,
    const sf::NSIndexPath&)
{
    return "删除";
}

std::optional<sf::CGFloat> MeTableView::heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath)
{
    return indexPath.section == 0 ? 80 : 58;
}

std::optional<sf::CGFloat> MeTableView::heightForHeaderInSection(sf::UITableView&, int section)
{
    // 25 for the children's section, which carries the caption; 0.1 for the top section and 10 for
    // the menu sections.
    return section == 0 ? 0.1 : section == 1 ? 25
                                             : 10;
}

std::optional<sf::CGFloat> MeTableView::heightForFooterInSection(sf::UITableView&, int)
{
    return 0.01;
}

std::shared_ptr<sf::UIView> MeTableView::viewForHeaderInSection(sf::UITableView&, int section)
{
    const sf::CGFloat width = screenWidth();
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, 25 });
    header->setBackgroundColor(AppColors::pageBackground());
    auto label = std::make_shared<sf::UILabel>(sf::CGRect { 16, 0, width, 25 });
    label->setFont(sf::UIFont::systemFontOfSize(13));
    label->setTextColor(AppColors::captionText());
    // Every section gets this view, but only section 1 gets a caption; the others show an empty
    // strip.
    label->setText(section == 1 ? "我的孩子" : "");
    header->addSubview(label);
    return header;
}

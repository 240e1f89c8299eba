/*
 * A table screen with a fixed number of rows that serves as its own data source and delegate.
 * viewDidLoad resets the paging state and calls CreatTableview, which makes a grouped table the
 * size of the screen less 64 points. cellForRowAtIndexPath builds a fresh cell for each row: the
 * first row gets a check image, the last gets the add-item text, and the others stay plain.
 * Refresh controls call back through a weak pointer to loadData, which passes the table to
 * ListPaging.
 */
#include "training/AddSportViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "training/personlPlanCell.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/UIImage.h"

void AddSportViewController::viewDidLoad()
{
    view()->setBackgroundColor(sf::UIColor::whiteColor());
    // Paging starts again from page 0 each time the view loads.
    m_paging.pageNum = 0;
    ReMenZiXunArr = sf::Value::array();
    m_cellTitleArr = { "篮球鞋", "足球鞋", "凉鞋" };
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The table is 64 points shorter than the screen.
    CreatTableview({ 0, 0, screen.width, screen.height - 64 });
}

void AddSportViewController::CreatTableview(const sf::CGRect& frame)
{
    // Only the frame's size is used; the table is always placed at (0, 0).
    ZXTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 0, frame.size.width, frame.size.height },
        sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(sf::UIColor::whiteColor());
    auto self = sf::sharedFrom(this);
    // The same controller is passed as both data source and delegate through the two base-class
    // casts.
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setSeparatorStyle(sf::UITableViewCellSeparatorStyle::None);
    view()->addSubview(ZXTableView);
}

void AddSportViewController::addRefreshViews(sf::UITableView& tableView)
{
    // The closure holds only a weak pointer, so once the controller is gone a refresh does
    // nothing.
    std::weak_ptr<AddSportViewController> weak = sf::sharedFrom(this);
    ListPaging::addRefreshViews(tableView, [weak](bool fromTop) {
        if (auto self = weak.lock()) {
            // A pull from the top restarts at page 0; a pull from the bottom keeps the current
            // page and loads again.
            if (fromTop)
                self->m_paging.pageNum = 0;
            self->loadData();
        }
    });
}

void AddSportViewController::loadData()
{
    m_paging.loadData(ZXTableView.get());
}

void AddSportViewController::EndRefresh(sf::UITableView& tableView)
{
    ListPaging::EndRefresh(&tableView);
}

int AddSportViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    return kRowCount;
}

std::shared_ptr<sf::UITableViewCell> AddSportViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // A dequeued cell is only taken out of its superview; a new cell is made on every call.
    if (auto stale = tableView.dequeueReusableCellWithIdentifier("Cell"))
        stale->removeFromSuperview();
    auto cell = std::make_shared<personlPlanCell>(sf::UITableViewCellStyle::Default, "Cell");
    if (indexPath.row == 0) {
        auto check = std::make_shared<sf::UIImageView>(sf::CGRect { 0, 0, 20, 20 });
        check->setImage(sf::UIImage::imageNamed("icon_chose"));
        cell->setAccessoryView(check);
    } else if (indexPath.row == kRowCount - 1) {
        cell->imageView()->setImage(sf::UIImage::imageNamed("icon_increase_1"));
        cell->sportInfoLb->setText("添加项目");
        cell->sportInfoLb->setTextColor(AppColors::accent());
        cell->setAccessoryType(sf::UITableViewCellAccessoryType::None);
    }
    return cell;
}

std::shared_ptr<sf::UIView> AddSportViewController::viewForHeaderInSection(sf::UITableView&, int)
{
    // The header's width comes from the screen, not from the table; its height of 38 matches
    // heightForHeaderInSection.
    const sf::CGFloat W = sf::UIScreen::mainScreen().bounds().size.width;
    const sf::UIColor colour = AppColors::lightBackground();
    auto header = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, W, 38 });
    header->setBackgroundColor(colour);
    auto label = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0, W, 38 });
    label->setBackgroundColor(colour);
    label->setFont(sf::UIFont::systemFontOfSize(13));
    label->setTextAlignment(sf::NSTextAlignment::Center);
    header->addSubview(label);
    return header;
}

void AddSportViewController::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Removes the highlight without animation; selecting a row does nothing else.
    tableView.deselectRowAtIndexPath(indexPath, false);
}

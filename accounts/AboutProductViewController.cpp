/*
 * Builds the contact page: a scroll view holding the centred logo and a non-scrolling grouped
 * table of contact rows, with the controller acting as the table's data source and delegate. Each
 * row's icon, title and value come from contactRow by row index. A value sits in a right-aligned
 * label that is added once per cell and found again by tag. viewWillAppear recolours the
 * navigation bar, and the left "关闭" item dismisses the page.
 */
#include "accounts/AboutProductViewController.h"

#include <cstdio>

#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/graphics/UIScreen.h"
#include "ui/scroll/UITableViewCell.h"

namespace {

// The table asks for only rows 0 and 1, so contactRow's fallback case is never displayed.
constexpr int kRowCount = 2;
constexpr sf::CGFloat kRowHeight = 60;
constexpr int kValueLabelTag = 1001;

struct ContactRow {
    const char* image;
    const char* title;
    std::string value;
};

// The maker's site: only a row past the two the table has would show it.
constexpr const char* kMakerSite = "http://www.pelmora.example/";

// The row-0 value is read from Settings each time a cell is filled, so a later change shows on the
// next reload. Row 1 is fixed text.
ContactRow contactRow(int row)
{
    if (row == 0)
        return { "qq", "QQ", Settings::current().contactQQ };
    if (row == 1)
        return { "wechat", "微信公众号", "radovazazedi" };
    return { "website", "官网", kMakerSite };
}

// One identifier per position, so a cell only comes back for its own row.
std::string reuseIdentifier(const sf::NSIndexPath& indexPath)
{
    char identifier[64];
    // The identifier embeds both indices, so section 0 row 1 gives "Cell0d1d"; 64 bytes easily
    // holds two ints.
    std::snprintf(identifier, sizeof identifier, "Cell%dd%dd", indexPath.section, indexPath.row);
    return identifier;
}

} // namespace

void AboutProductViewController::viewDidLoad()
{
    setTitle("联系我们");
    UIViewControllerPreHelper::customNavigationBarLeftItemWithTitle(*this, "关闭", &AboutProductViewController::closeBtAction);
    view()->setBackgroundColor(PreHelper::colorWithHexString("f0f0f0"));

    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    myScrollView = std::make_shared<sf::UIScrollView>(sf::CGRect { 0, 0, screen.width, screen.height });
    // The content is 600 points tall whatever the screen height, so the page scrolls only when the
    // screen is shorter than that.
    myScrollView->setContentSize({ screen.width, 600 });

    // The 86-point logo is centred horizontally; on a 375-point screen x = (375 − 86) / 2 = 144.5.
    // It ends at y = 159, above the table at 180.
    ico = std::make_shared<sf::UIImageView>(sf::CGRect { (screen.width - 86) / 2, 30, 86, 129 });
    ico->setImage(sf::UIImage::imageNamed("pelmora"));
    myScrollView->addSubview(ico);

    myTableView = std::make_shared<sf::UITableView>(sf::CGRect { 0, 180, screen.width, 182 }, sf::UITableViewStyle::Grouped);
    // The table is laid out at a fixed 182-point height with scrolling off, so the outer scroll
    // view does all scrolling.
    myTableView->setScrollEnabled(false);
    auto self = sf::sharedFrom(this);
    myTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    myTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    myScrollView->addSubview(myTableView);

    view()->addSubview(myScrollView);
}

void AboutProductViewController::viewWillAppear(bool)
{
    // Only this page's own bar turns green; the screen below keeps the global colour. The
    // global bar image would cover the tint, so this bar goes without it.
    if (auto* navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar.setBarTintColor(PreHelper::colorWithHexString("#32b257"));
        bar.setBackgroundImage(nullptr, sf::UIBarMetrics::Default);
    }
}

void AboutProductViewController::closeBtAction()
{
    if (auto* navigation = navigationController())
        navigation->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
}

int AboutProductViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    return kRowCount;
}

std::shared_ptr<sf::UITableViewCell> AboutProductViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    const std::string identifier = reuseIdentifier(indexPath);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    // The value label is built only with a new cell. A reused cell already has it under
    // kValueLabelTag, so it is never added twice.
    if (!cell) {
        cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Value1, identifier);
        cell->setSelectionStyle(sf::UITableViewCellSelectionStyle::None);
        const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;
        // The label is 120 wide and ends 10 points from the right edge; on a 375-point screen it
        // spans 245 to 365.
        auto label = std::make_shared<sf::UILabel>(sf::CGRect { width - 130, 18, 120, 20 });
        label->setTag(kValueLabelTag);
        label->setTextAlignment(sf::NSTextAlignment::Right);
        label->setFont(sf::UIFont::systemFontOfSize(13));
        cell->addSubview(label);
    }
    const ContactRow row = contactRow(indexPath.row);
    cell->imageView()->setImage(sf::UIImage::imageNamed(row.image));
    cell->textLabel()->setText(row.title);
    // If no UILabel carries the tag, the row shows no value and webUrl keeps its previous label.
    if (auto* label = dynamic_cast<sf::UILabel*>(cell->viewWithTag(kValueLabelTag))) {
        webUrl = sf::sharedFrom(label);
        webUrl->setText(row.value);
    }
    return cell;
}

std::optional<sf::CGFloat> AboutProductViewController::heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&)
{
    return kRowHeight;
}

std::optional<sf::CGFloat> AboutProductViewController::heightForHeaderInSection(sf::UITableView&, int)
{
    // Header and footer are 1 point each, keeping the grouped sections nearly flush.
    return 1;
}

std::optional<sf::CGFloat> AboutProductViewController::heightForFooterInSection(sf::UITableView&, int)
{
    return 1;
}

void AboutProductViewController::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    // Rows cannot be highlighted (selection style None), so a tap is just cleared and does nothing
    // else.
    tableView.deselectRowAtIndexPath(indexPath, true);
}

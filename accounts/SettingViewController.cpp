/*
 * Runs the settings screen. viewDidLoad builds the grouped table, and each section has one row:
 * section 0's row is hidden and zero-height, while section 1's shows the client version at the
 * right. Section 0's 140-point footer holds the "退 出" button. Pressing it clears the user defaults
 * and posts "ExitLogin", then shows an alert if the clearing could not be stored.
 */
#include "accounts/SettingViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/AccentButton.h"
#include "accounts/AccountTables.h"
#include "foundation/DataDirectory.h"
#include "foundation/NotificationCenter.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/AlertCenter.h"

namespace {

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

} // namespace

void SettingViewController::viewDidLoad()
{
    setTitle("设置");
    view()->setBackgroundColor(AppColors::pageBackground());
    m_cellTitleArr = { "关于岱澜体育", "当前版本" };
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The table sits at y 0 and is 64 points shorter than the screen.
    ZXTableView = makeGroupedTable({ 0, 0, screen.width, screen.height - 64 },
        sf::sharedFrom(this));
    view()->addSubview(ZXTableView);
}

void SettingViewController::exitBtnAciont()
{
    // The result is kept only for the alert; the notification below is posted either way.
    const bool stored = PreHelper::clearUserDefaults();
    // Observers of "ExitLogin", such as the app delegate, swap the root to the login screen before
    // the alert shows.
    sf::NotificationCenter::defaultCenter().post("ExitLogin");
    // On a shared computer the next person must not be left believing the account is closed.
    if (!stored)
        sf::AlertCenter::shared().present({ sf::AlertRecord::Style::Alert, "温馨提示",
            "退出未能保存到 " + sf::dataDirectory() + "，下次启动时仍将保持登录。", { "知道了" }, nullptr });
}

int SettingViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    return 1;
}

std::shared_ptr<sf::UITableViewCell> SettingViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    dropReusedCell(tableView);
    auto cell = std::make_shared<sf::UITableViewCell>(sf::UITableViewCellStyle::Default, "Cell");
    // A negative section is clamped to 0, and a section beyond the titles gets empty text.
    const std::size_t section = static_cast<std::size_t>(std::max(0, indexPath.section));
    cell->textLabel()->setText(section < m_cellTitleArr.size() ? m_cellTitleArr[section] : std::string());
    cell->textLabel()->setTextColor(AppColors::hint());
    // Section 0's row is hidden and given zero height, leaving only its footer with the exit
    // button visible.
    if (indexPath.section == 0) {
        cell->setAccessoryType(sf::UITableViewCellAccessoryType::DisclosureIndicator);
        cell->setHidden(true);
        return cell;
    }
    // On a 375-point screen the version label spans x 325 to 375 and matches the 50-point row
    // height.
    auto version = std::make_shared<sf::UILabel>(sf::CGRect { screenWidth() - 50, 0, 50, 50 });
    version->setTextColor(AppColors::hint());
    version->setText(Settings::current().clientVersion);
    cell->addSubview(version);
    return cell;
}

std::optional<sf::CGFloat> SettingViewController::heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath)
{
    return indexPath.section == 0 ? 0 : 50;
}

std::optional<sf::CGFloat> SettingViewController::heightForHeaderInSection(sf::UITableView&, int)
{
    return 0.01;
}

std::optional<sf::CGFloat> SettingViewController::heightForFooterInSection(sf::UITableView&, int section)
{
    // The 140-point footer holds the 130-point exit view; every other footer is 10 points.
    return section == 0 ? 140 : 10;
}

std::shared_ptr<sf::UIView> SettingViewController::viewForFooterInSection(sf::UITableView&, int section)
{
    // Only section 0 has a footer view.
    if (section != 0)
        return nullptr;
    const sf::CGFloat width = screenWidth();
    auto footer = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, 130 });
    footer->setBackgroundColor(AppColors::lightBackground());
    // The button is inset 10 points at each side and placed at y 40, 50 points tall, inside the
    // 130-point footer.
    auto exit = makeAccentButton({ 10, 40, width - 20, 50 }, "退 出", 5);
    exit->addTarget(this, &SettingViewController::exitBtnAciont, sf::UIControlEventTouchUpInside);
    footer->addSubview(exit);
    return footer;
}

void SettingViewController::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}

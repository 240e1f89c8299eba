/*
 * Runs the auxiliary-account form: a grouped table from makeGroupedTable whose two field rows come
 * from FormFields, with a blank header and a submit footer. Submit checks both fields, posts
 * "add_assist_account" with the phone number and role, and on an accepted reply runs reloadmyData
 * and dismisses. Unlike the add-child screen, it leaves editing active and shakes the enclosing
 * row rather than the field.
 */
#include "accounts/AddParentAuxiliaryAccountViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Forms.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "accounts/AccountTables.h"
#include "accounts/FormSection.h"
#include "network/NetworkService.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

constexpr sf::CGFloat kRowHeight = 50;
constexpr sf::CGFloat kHeaderHeight = 30;
constexpr sf::CGFloat kFooterHeight = 130;

} // namespace

void AddParentAuxiliaryAccountViewController::viewDidLoad()
{
    view()->setBackgroundColor(AppColors::lightBackground());
    setTitle("辅助帐号");
    UIViewControllerPreHelper::customNavigationBarLeftItemWithTitle(*this, "取消",
        &AddParentAuxiliaryAccountViewController::cacanlBtnAcion);
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The table is clear, uses this controller as delegate and data source, and loses 64 points of
    // the screen height.
    ZXTableView = makeGroupedTable({ 0, 0, screen.width, screen.height - 64 },
        sf::sharedFrom(this));
    view()->addSubview(ZXTableView);
}

void AddParentAuxiliaryAccountViewController::cacanlBtnAcion()
{
    dismissViewControllerAnimated(true);
}

AddParentAuxiliaryAccountViewController::AddParentAuxiliaryAccountViewController()
    : m_fields({ "辅助帐号的手机号码", "孩子的？" }, kRowHeight)
{
}

const std::shared_ptr<sf::UITextField>& AddParentAuxiliaryAccountViewController::textFieldForRow(int row)
{
    return m_fields.field(row);
}

void AddParentAuxiliaryAccountViewController::commitAciont()
{
    const auto& phoneField = textFieldForRow(0);
    const auto& roleField = textFieldForRow(1);
    m_needShakeView = PreHelper::IsParametersNill({ phoneField, roleField });
    if (m_needShakeView) {
        // The row shakes; editing goes on.
        if (auto* row = m_needShakeView->superview())
            PreHelper::shakeViewHorizontal(row->sharedView());
        return;
    }
    // Only these two keys are sent; the values are the fields' text as typed.
    sf::Value parameters = sf::Value::dictionary({ { "assist_phone", phoneField->text() }, { "role", roleField->text() } });
    auto self = sf::sharedFrom(this);
    NetworkService::postRequestWithURL(
        "add_assist_account", parameters, sf::Value(), [self](const sf::Value& reply) { self->addReplied(reply); });
}

void AddParentAuxiliaryAccountViewController::addReplied(const sf::Value& reply)
{
    // A false outcome ends here, leaving the form open for another try.
    if (!ServiceReply::received(reply).showOutcome())
        return;
    // reloadmyData is optional; the form closes either way.
    if (reloadmyData)
        reloadmyData();
    dismissViewControllerAnimated(true);
}

int AddParentAuxiliaryAccountViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    return m_fields.count();
}

std::shared_ptr<sf::UITableViewCell> AddParentAuxiliaryAccountViewController::cellForRowAtIndexPath(
    sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    return m_fields.cellForRow(tableView, indexPath.row);
}

std::optional<sf::CGFloat> AddParentAuxiliaryAccountViewController::heightForRowAtIndexPath(sf::UITableView&,
    const sf::NSIndexPath&)
{
    return kRowHeight;
}

std::optional<sf::CGFloat> AddParentAuxiliaryAccountViewController::heightForHeaderInSection(sf::UITableView&, int)
{
    return kHeaderHeight;
}

std::optional<sf::CGFloat> AddParentAuxiliaryAccountViewController::heightForFooterInSection(sf::UITableView&, int)
{
    return kFooterHeight;
}

std::shared_ptr<sf::UIView> AddParentAuxiliaryAccountViewController::viewForHeaderInSection(sf::UITableView&, int)
{
    return makeBlankFormHeader(kHeaderHeight);
}

std::shared_ptr<sf::UIView> AddParentAuxiliaryAccountViewController::viewForFooterInSection(sf::UITableView&, int)
{
    auto footer = makeSubmitFooter(kFooterHeight);
    // The footer is rebuilt on each call, and its button is retargeted at commitAciont every time.
    footer.submit->addTarget(this, &AddParentAuxiliaryAccountViewController::commitAciont, sf::UIControlEventTouchUpInside);
    return footer.view;
}

void AddParentAuxiliaryAccountViewController::didSelectRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}

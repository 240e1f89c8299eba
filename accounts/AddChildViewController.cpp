/*
 * Runs the add-child form: a grouped table whose two rows and fields come from FormFields, with a
 * blank header and a submit footer. Submit checks both fields, posts "bind_student", and hands the
 * reply to bindStudentReplied together with the parameters sent. In first-child mode, success
 * stores the child and posts "LOGINSUCESS". Otherwise a refusal raises an alert whose first button
 * opens the contact page, and success tells the delegate and dismisses. Alert choices return
 * through clickedButtonAtIndex.
 */
#include "accounts/AddChildViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Forms.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "accounts/AboutProductViewController.h"
#include "accounts/FormSection.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"
#include "ui/scroll/UITableViewCell.h"

namespace {

constexpr sf::CGFloat kRowHeight = 50;
constexpr sf::CGFloat kHeaderHeight = 30;
constexpr sf::CGFloat kFooterHeight = 130;

} // namespace

// Row 0 and row 1 take these placeholders, both at the 50-point row height.
AddChildViewController::AddChildViewController()
    : m_fields({ "孩子的学籍号", "孩子姓名" }, kRowHeight)
{
}

void AddChildViewController::viewDidLoad()
{
    view()->setBackgroundColor(AppColors::lightBackground());
    setTitle("添加孩子");
    UIViewControllerPreHelper::customNavigationBarLeftItemWithTitle(*this, "取消", &AddChildViewController::cacanlBtnAcion);
    const sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The table height leaves out 64 points from the screen height.
    CreatTableview({ 0, 0, screen.width, screen.height - 64 });
}

void AddChildViewController::CreatTableview(const sf::CGRect& frame)
{
    ZXTableView = std::make_shared<sf::UITableView>(frame, sf::UITableViewStyle::Grouped);
    ZXTableView->setBackgroundColor(sf::UIColor::clearColor());
    auto self = sf::sharedFrom(this);
    ZXTableView->setDelegate(std::static_pointer_cast<sf::UITableViewDelegate>(self));
    ZXTableView->setDataSource(std::static_pointer_cast<sf::UITableViewDataSource>(self));
    view()->addSubview(ZXTableView);
}

void AddChildViewController::cacanlBtnAcion()
{
    dismissViewControllerAnimated(true);
}

const std::shared_ptr<sf::UITextField>& AddChildViewController::textFieldForRow(int row)
{
    return m_fields.field(row);
}

void AddChildViewController::commitAciont()
{
    // Editing ends first, so the keyboard is down before any shake or request.
    view()->endEditing(true);

    const auto& numberField = textFieldForRow(0);
    const auto& nameField = textFieldForRow(1);
    // When a view comes back, that view is shaken and nothing is sent; a null result lets the
    // request go ahead.
    m_needShakeView = PreHelper::IsParametersNill({ numberField, nameField });
    if (m_needShakeView) {
        PreHelper::shakeViewHorizontal(m_needShakeView);
        return;
    }

    sf::Value parameters = sf::Value::dictionary({
        { "bind_student_id", numberField->text() },
        { "student_name", nameField->text() },
        { "type", isfristAddChild ? "-1" : "0" },
    });
    auto self = sf::sharedFrom(this);
    // The request layer writes the parameter block into the dictionary; the reply reads it back.
    NetworkService::postRequestWithURL(
        "bind_student", parameters, sf::Value(),
        [self, parameters](const sf::Value& reply) { self->bindStudentReplied(reply, parameters); });
}

void AddChildViewController::bindStudentReplied(const sf::Value& reply, const sf::Value& parameters)
{
    // Every result but -1 binds; a refusal shows its "msg" even when empty.
    const ServiceReply received = ServiceReply::received(reply);
    // When this returns true the reply is finished with, and neither mode acts on it.
    if (received.showMissingResult())
        return;
    const bool refused = received.refused();
    const std::string message = received.message();

    // First-child mode never dismisses: a refusal only shows its message, and success works
    // through stored state and a notification.
    if (isfristAddChild) {
        if (refused) {
            sf::ProgressHUD::showInfoWithStatus(message);
            return;
        }
        // The stored child goes back as it was sent; none stays none.
        sf::UserDefaults::standard().setObject(parameters["student_id"], "student_id");
        // Observers of "LOGINSUCESS" carry on after the binding; this screen stays up.
        sf::NotificationCenter::defaultCenter().post("LOGINSUCESS");
        return;
    }

    if (refused) {
        auto self = sf::sharedFrom(this);
        // The cancel title "联系客服" is button 0 and "重新输入" is button 1, which clickedButtonAtIndex
        // relies on. The alert's delegate is this controller.
        auto alert = std::make_shared<sf::UIAlertView>("找不到该学生", message,
            std::static_pointer_cast<sf::UIAlertViewDelegate>(self),
            "联系客服", std::vector<std::string> { "重新输入" });
        alert->show();
        return;
    }
    // The delegate is optional; the screen dismisses whether or not one is set.
    if (delegate)
        delegate->updataData();
    dismissViewControllerAnimated(true);
}

void AddChildViewController::clickedButtonAtIndex(sf::UIAlertView&, int buttonIndex)
{
    // Only button 0 acts; "重新输入" just closes the alert and leaves the fields as they were.
    if (buttonIndex != 0)
        return;
    // Presented from the navigation controller that holds this screen.
    presentViewController(std::make_shared<sf::UINavigationController>(std::make_shared<AboutProductViewController>()), true);
}

int AddChildViewController::numberOfRowsInSection(sf::UITableView&, int)
{
    return m_fields.count();
}

std::shared_ptr<sf::UITableViewCell> AddChildViewController::cellForRowAtIndexPath(sf::UITableView& tableView,
    const sf::NSIndexPath& indexPath)
{
    // Cells come from FormFields, so each row shows the field that textFieldForRow returns.
    return m_fields.cellForRow(tableView, indexPath.row);
}

std::optional<sf::CGFloat> AddChildViewController::heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&)
{
    return kRowHeight;
}

std::optional<sf::CGFloat> AddChildViewController::heightForHeaderInSection(sf::UITableView&, int)
{
    return kHeaderHeight;
}

std::optional<sf::CGFloat> AddChildViewController::heightForFooterInSection(sf::UITableView&, int)
{
    return kFooterHeight;
}

std::shared_ptr<sf::UIView> AddChildViewController::viewForHeaderInSection(sf::UITableView&, int)
{
    return makeBlankFormHeader(kHeaderHeight);
}

std::shared_ptr<sf::UIView> AddChildViewController::viewForFooterInSection(sf::UITableView&, int)
{
    // A fresh footer is built on each call, and its submit button gets the target each time.
    auto footer = makeSubmitFooter(kFooterHeight);
    footer.submit->addTarget(this, &AddChildViewController::commitAciont, sf::UIControlEventTouchUpInside);
    return footer.view;
}

void AddChildViewController::didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, false);
}

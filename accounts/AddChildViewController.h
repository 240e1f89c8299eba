#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include <memory>
#include <vector>

#include "accounts/FormSection.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/input/UITextField.h"
#include "ui/overlays/UIAlertView.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

class AddChildViewControllerDelegate {
public:
    virtual ~AddChildViewControllerDelegate() = default;
    virtual void updataData() = 0;
};

// Binds a child to the signed-in parent by registration number and name. In first-child mode a
// binding signs the parent in; in later mode it tells the delegate and closes.
class AddChildViewController : public sf::UIViewController,
                               public ListRefreshTemplate,
                               public sf::UITableViewDataSource,
                               public sf::UITableViewDelegate,
                               public sf::UIAlertViewDelegate {
public:
    AddChildViewController();

    bool isfristAddChild { false };
    // Strong, as the opener hands it over.
    std::shared_ptr<AddChildViewControllerDelegate> delegate;
    bool isMajor { false };
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "AddChildViewController"; }

    void cacanlBtnAcion();
    void commitAciont();
    // The refusal alert: 0 opens the contact page, 1 lets the parent type again.
    void clickedButtonAtIndex(sf::UIAlertView& alertView, int buttonIndex) override;

    // The form: one section of the registration-number row and the name row.
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForFooterInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

private:
    void CreatTableview(const sf::CGRect& frame);
    // The field of a form row, made on first use and kept for the screen's life.
    const std::shared_ptr<sf::UITextField>& textFieldForRow(int row);
    void bindStudentReplied(const sf::Value& reply, const sf::Value& parameters);

    // Entry 0 is the registration number, entry 1 the name.
    FormFields m_fields;
    std::shared_ptr<sf::UIView> m_needShakeView;
};

#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "accounts/FormSection.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// Adds an auxiliary account: its phone number and its relation to the child, sent with
// "add_assist_account"; on success the opener's block runs and the form closes.
class AddParentAuxiliaryAccountViewController : public sf::UIViewController,
                                                public sf::UITableViewDataSource,
                                                public sf::UITableViewDelegate {
public:
    AddParentAuxiliaryAccountViewController();

    std::function<void()> reloadmyData;
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "AddParentAuxiliaryAccountViewController"; }

    void cacanlBtnAcion();
    void commitAciont();

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForFooterInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    // Entry 0 the phone number, entry 1 the relation; made on first use and kept.
    const std::shared_ptr<sf::UITextField>& textFieldForRow(int row);

private:
    void addReplied(const sf::Value& reply);

    FormFields m_fields;
    std::shared_ptr<sf::UIView> m_needShakeView;
};

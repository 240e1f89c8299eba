#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/UITableView.h"
#include "ui/UITableViewDataSource.h"
#include "ui/UITableViewDelegate.h"
#include "ui/UIViewController.h"

// The main account's auxiliary accounts ("get_assist_list"), deleted by a swipe
// ("del_assist_account"), with an add row last that opens the form.
class ParentAuxiliaryAccountViewController : public sf::UIViewController,
                                             public sf::UITableViewDataSource,
                                             public sf::UITableViewDelegate {
public:
    std::shared_ptr<sf::UITableView> ZXTableView;
    // A copy of the reply's "alist"; none before the first reply.
    sf::Value ListArr;
    // A copy of the last "get_assist_list" Result object.
    sf::Value requstDateDic;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "ParentAuxiliaryAccountViewController"; }

    void getRequstDateFromSever();

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    void commitEditingStyle(sf::UITableView& tableView, sf::UITableViewCellEditingStyle style,
        const sf::NSIndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&,
        const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

private:
    int accountCount() const;
    void listReplied(const sf::Value& reply);
    void deleteReplied(const sf::Value& reply, const sf::NSIndexPath& indexPath);
    void openAddForm();
};

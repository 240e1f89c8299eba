#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/ListPaging.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// Where the parent logs out: a table whose one row never shows, and "退 出" below it. It carries
// the list screens' pull-to-refresh template and never installs it.
class SettingViewController : public sf::UIViewController,
                              public ListRefreshTemplate,
                              public sf::UITableViewDataSource,
                              public sf::UITableViewDelegate {
public:
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "SettingViewController"; }

    // Clears every user default and posts "ExitLogin"; nothing is sent to the service.
    void exitBtnAciont();

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForFooterInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

private:
    std::vector<std::string> m_cellTitleArr;
};

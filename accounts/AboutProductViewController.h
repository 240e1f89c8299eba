#pragma once

#include <memory>

#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// The contact page: the maker's logo above the QQ account and the WeChat public account of its
// service staff. Presented as the root of its own navigation controller; no network traffic.
class AboutProductViewController : public sf::UIViewController,
                                   public sf::UITableViewDataSource,
                                   public sf::UITableViewDelegate {
public:
    std::shared_ptr<sf::UIImageView> ico;
    std::shared_ptr<sf::UITableView> myTableView;
    std::shared_ptr<sf::UIScrollView> myScrollView;
    // The value label of the row cell made last; each row cell has its own.
    std::shared_ptr<sf::UILabel> webUrl;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "AboutProductViewController"; }

    void closeBtAction();

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;
};

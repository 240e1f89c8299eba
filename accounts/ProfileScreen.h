#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// What the child and parent profiles share: four sections of one row (the avatar header, then
// three value rows), and the see-through bar while the profile is shown.
class ProfileScreen : public sf::UIViewController,
                      public sf::UITableViewDataSource,
                      public sf::UITableViewDelegate,
                      public ListRefreshTemplate {
public:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSectionsInTableView(sf::UITableView&) override;
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

protected:
    static constexpr int kSectionCount = 4;
};

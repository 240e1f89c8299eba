#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include <memory>
#include <vector>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"
#include "ui/view/UIView.h"

// The training plan as a two-section list: the planned items with their task and record count,
// then the other items. Fetches "training" when made and on every "training" notification.
class PersonIPlanView : public sf::UIView,
                        public sf::UITableViewDataSource,
                        public sf::UITableViewDelegate,
                        public ListRefreshTemplate {
public:
    using UIView::UIView;
    // Builds the table, sends the first request and starts observing "training".
    static std::shared_ptr<PersonIPlanView> initWithFrame(const sf::CGRect& frame);

    std::shared_ptr<sf::UITableView> ZXTableView;
    // The screen that pushes the result entry. Weak, not strong: the screen owns this list, and a
    // strong pair would outlive the tab shell that a later sign-in replaces.
    std::weak_ptr<sf::UIViewController> SupViewCon;
    sf::Value requstDateDic { sf::Value::dictionary() };
    sf::Value dataArr { sf::Value::array() };
    sf::Value ReMenZiXunArr { sf::Value::array() };

    void CreatTableview(const sf::CGRect& frame);
    void getRequstDateFromSever();
    // The reply handler of "training".
    void trainingReplied(const sf::Value& reply);
    static sf::Value getInfoItemData(const std::string& itemId);

    int numberOfSectionsInTableView(sf::UITableView&) override { return 2; }
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return 60; }
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int) override { return 38; }
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "PersonIPlanView"; }

    const sf::Value& unusedList() const { return unused_listArr; }

private:
    const sf::Value& listOf(int section) const { return section == 0 ? used_listArr : unused_listArr; }

    sf::Value used_listArr { sf::Value::array() };
    sf::Value unused_listArr { sf::Value::array() };
};

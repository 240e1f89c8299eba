#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// One day's training progress: a summary with the finished-over-planned count, the items done
// with their result and grade, and the items not done, each with "补录" to make it up through
// the result entry. The day is fetched again every time the screen comes on screen.
class SportProgressViewController : public sf::UIViewController,
                                    public ListRefreshTemplate,
                                    public sf::UITableViewDataSource,
                                    public sf::UITableViewDelegate {
public:
    SportProgressViewController();

    // The day as the calendar's "day" member holds it, and "finished/planned" of that day.
    std::string currDayStr;
    std::string rateStr;
    sf::Value requstDateDic { sf::Value::dictionary() };
    std::shared_ptr<sf::UITableView> ZXTableView;
    // The rows done that day and those not done; none until the first reply.
    sf::Value rendArr;
    sf::Value unRendArr;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    std::string className() const override { return "SportProgressViewController"; }

    void getRequstDateFromSever();
    // The success block of "get_oneday_detail".
    void onedayReplied(const sf::Value& reply);
    void dateSpGroup(const sf::Value& rows);
    // The Sport item of an id from the catalogue file, or none.
    static sf::Value getInfoItemData(const std::string& itemId);

    int numberOfSectionsInTableView(sf::UITableView&) override;
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

private:
    void CreatTableview(const sf::CGRect& frame);
    std::shared_ptr<sf::UITableViewCell> summaryCell() const;
    void openMakeUp(const sf::Value& row);
};

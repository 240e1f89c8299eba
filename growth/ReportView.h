#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controls/UIButton.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"
#include "ui/view/UIView.h"

// The report card: one page of the child's graded results at a time, a title and a row per
// item, paged with two arrows. The service decides what a page holds and whether another
// follows. It loads page 1 when created.
class ReportView : public sf::UIView, public sf::UITableViewDataSource, public sf::UITableViewDelegate {
public:
    using UIView::UIView;

    static std::shared_ptr<ReportView> initWithFrame(const sf::CGRect& frame);

    std::shared_ptr<sf::UITableView> ZXTableView;
    // The rows of the page shown.
    sf::Value ReMenZiXunArr { sf::Value::array() };
    // The page: the reply's "report".
    sf::Value requstDateDic { sf::Value::dictionary() };
    int pageNum { 1 };
    std::shared_ptr<sf::UIButton> leftBt;
    std::shared_ptr<sf::UIButton> rightBt;

    void CreatTableview(const sf::CGRect& frame);
    void creatLeftAndRightButton();
    void ChangeAciton(sf::UIButton* sender);
    void loadData();
    // A pull-down that loads page 0 and a load-more footer; nothing installs them.
    void addRefreshViews(sf::UITableView& tableView);
    static void EndRefresh(sf::UITableView& tableView);
    // The success block of "get_report".
    void reportReplied(const sf::Value& reply);
    // The Sport item of an id from the catalogue file, or none.
    static sf::Value getInfoItemData(const std::string& itemId);

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return 56; }
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int) override { return 50; }
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int) override { return 0.01; }
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "ReportView"; }

private:
    void setUp(const sf::CGRect& frame);
};

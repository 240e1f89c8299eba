#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/images/UIImage.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"
#include "ui/view/UIView.h"

// The result history of one item, page by page: pull down to start again from the first page,
// pull up (or tap the footer) for the next; swipe a row to delete its record.
class SportHistoryView : public sf::UIView, public sf::UITableViewDataSource, public sf::UITableViewDelegate {
public:
    using UIView::UIView;
    // Builds the table with its refresh controls and starts the first refresh.
    static std::shared_ptr<SportHistoryView> initWithFrame(const sf::CGRect& frame);

    std::shared_ptr<sf::UITableView> ZXTableView;
    sf::Value ReMenZiXunArr { sf::Value::array() };
    std::shared_ptr<sf::UIImage> sportImage;
    std::string itemStr;
    std::string sportTypeStr;
    // Not used by this list; weak, as the host owns the list.
    std::weak_ptr<sf::UIViewController> SupViewCon;
    sf::Value requstDateDic;

    void CreatTableview(const sf::CGRect& frame);
    void addRefreshViews(sf::UITableView& tableView);
    void loadData();
    void EndRefresh(sf::UITableView& tableView);

    // Reply handlers of "get_history_record" and "del_history_record". A deletion names the
    // record it asked to delete and the row it was on when sent.
    void historyReplied(const sf::Value& reply);
    void deleteReplied(const sf::Value& reply, const sf::Value& record, int row);

    int numberOfRowsInSection(sf::UITableView&, int) override { return static_cast<int>(ReMenZiXunArr.count()); }
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return true; }
    void commitEditingStyle(sf::UITableView& tableView, sf::UITableViewCellEditingStyle style,
        const sf::NSIndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&,
        const sf::NSIndexPath&) override
    {
        return "删除";
    }
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return 40; }
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int) override { return 50; }
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int) override { return 0.01; }
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "SportHistoryView"; }

    const std::string& morePages() const { return m_next; }

private:
    int m_page { 0 };
    std::string m_next { "1" };
};

/*
 * Declares the notice list view, which acts as its own table's data source and delegate and keeps
 * its page number in a private ListPaging.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/ListPaging.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"

// The notice list: ten fixed placeholder notices under one day header. It fetches nothing;
// the refresh controls are set up by addRefreshViews, which nothing calls.
class NoticeTableView : public sf::UIView,
                        public sf::UITableViewDataSource,
                        public sf::UITableViewDelegate {
public:
    // Use this rather than the bare constructor: it resets the paging and the data and builds the
    // table inside the view.
    static std::shared_ptr<NoticeTableView> initWithFrame(const sf::CGRect& frame);
    explicit NoticeTableView(const sf::CGRect& frame);

    std::shared_ptr<sf::UITableView> ZXTableView;
    // Set to an empty array by initWithFrame.
    sf::Value ReMenZiXunArr;
    // Strong, and never set, so it holds nothing.
    std::shared_ptr<sf::UIViewController> SupViewCon;
    sf::Value requstDateDic;

    // Reads the page kept by the paging helper; a pull from the top resets it to 0.
    int pageNum() const { return m_paging.pageNum; }

    void CreatTableview(const sf::CGRect& frame);
    void addRefreshViews(sf::UITableView& tableView);
    void loadData();
    void EndRefresh(sf::UITableView& tableView);

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    // 85 points per row, which matches the cell's 1-point separator at y 84.
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return 85; }
    // Matches the 36-point header view built in viewForHeaderInSection.
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int) override { return 36; }
    // A footer of a hundredth of a point rather than 0.
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int) override { return 0.01; }
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "NoticeTableView"; }

private:
    ListPaging m_paging;
    std::vector<std::string> m_cellTitleArr;
};

/*
 * Declares the controller together with its table callbacks; the row, header and footer heights
 * are answered inline as fixed values. Paging state lives in a private ListPaging, and of that
 * state only the page number is exposed.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/ListPaging.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/scroll/UITableView.h"

// A mock-up for adding sport items to a plan: eleven fixed rows, the first checked, the last
// "添加项目". It fetches and opens nothing.
class AddSportViewController : public sf::UIViewController,
                               public sf::UITableViewDataSource,
                               public sf::UITableViewDelegate {
public:
    // Rows 0 to 10 in the single section; the .cpp checks for the last row as kRowCount - 1.
    static constexpr int kRowCount = 11;

    std::shared_ptr<sf::UITableView> ZXTableView;
    sf::Value ReMenZiXunArr;
    // Strong, and never set, so it holds nothing.
    std::shared_ptr<sf::UIViewController> SupViewCon;
    sf::Value requstDateDic;

    // Reads ListPaging's page counter, which is reset to 0 when the view loads and on a pull from
    // the top.
    int pageNum() const { return m_paging.pageNum; }

    void viewDidLoad() override;
    void CreatTableview(const sf::CGRect& frame);
    void addRefreshViews(sf::UITableView& tableView);
    void loadData();
    void EndRefresh(sf::UITableView& tableView);

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    // Every row is 60 points and the header is 38, the same height as the view built in
    // viewForHeaderInSection.
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override { return 60; }
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int) override { return 38; }
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int) override { return 0.01; }
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "AddSportViewController"; }

private:
    // Holds the page number that loadData and the refresh callback share.
    ListPaging m_paging;
    std::vector<std::string> m_cellTitleArr;
};

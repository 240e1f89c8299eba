#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include <memory>
#include <string>

#include "accounts/AddChildViewController.h"
#include "accounts/ChildTableViewCell.h"
#include "accounts/ChildViewController.h"
#include "accounts/ParentViewController.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"
#include "ui/view/UIView.h"

class ParentAuxiliaryAccountViewController;
class SettingViewController;

// The personal tab's list: the parent, the children with the default mark, the add row and
// the menu rows. It opens the profiles and answers their delegate calls.
class MeTableView : public sf::UIView,
                    public ListRefreshTemplate,
                    public sf::UITableViewDataSource,
                    public sf::UITableViewDelegate,
                    public ChildViewControllerDelegate,
                    public ParentViewControllerDelegate,
                    public AddChildViewControllerDelegate {
public:
    // Builds the table, sends the first "me" and fetches again on every "me" notification.
    static std::shared_ptr<MeTableView> initWithFrame(const sf::CGRect& frame);
    explicit MeTableView(const sf::CGRect& frame);

    bool isMajor { true };
    // The Child records of the last "me" reply; none before the first.
    sf::Value studentListArr;
    sf::Value requstDateDic;
    std::string imgUrlStr;
    std::shared_ptr<sf::UITableViewCell> currAcitonCell;
    std::shared_ptr<sf::UIImageView> currAvaterView;
    std::shared_ptr<sf::UILabel> currparentLb;
    std::shared_ptr<sf::UIImageView> currChildAvaterView;
    // The screens opened from here hold this list as their strong delegate, and it holds them:
    // the tab and what it opened live together (releaseOpenedScreens ends that).
    std::shared_ptr<ChildViewController> childViewCon;
    std::shared_ptr<ParentViewController> parentViewCon;
    std::shared_ptr<SettingViewController> settingViewCon;
    std::shared_ptr<ParentAuxiliaryAccountViewController> parnentAuxiliaryAccountViewCon;
    std::shared_ptr<sf::UITableView> ZXTableView;
    // The hosting screen, which owns this list. Strong: the pair lives as long as the tab shell,
    // whose teardown breaks it in releaseOpenedScreens().
    std::shared_ptr<sf::UIViewController> SupViewCon;

    void CreatTableview(const sf::CGRect& frame);
    void getRequstDateFromSever();
    // The "me" reply: the members are read without testing "result".
    void meReplied(const sf::Value& reply);
    void tapImgaViewAction();
    // Lets go of every screen opened from here and of the host, so a released tab shell goes.
    void releaseOpenedScreens();

    // ChildViewControllerDelegate, ParentViewControllerDelegate, AddChildViewControllerDelegate.
    void setDefaultStudent() override;
    void updateChildAvaterImage(const std::shared_ptr<sf::UIImage>& image) override;
    void updataParentName(const std::string& name) override;
    void updataAvaterImage(const std::shared_ptr<sf::UIImage>& image) override;
    void updataData() override;

    int numberOfSectionsInTableView(sf::UITableView&) override;
    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    void commitEditingStyle(sf::UITableView& tableView, sf::UITableViewCellEditingStyle style,
        const sf::NSIndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&,
        const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    std::string className() const override { return "MeTableView"; }

private:
    int childCount() const;
    void unbindReplied(const sf::Value& reply, const sf::NSIndexPath& indexPath);
    std::shared_ptr<sf::UITableViewCell> parentRow();
    std::shared_ptr<sf::UITableViewCell> childRow(int row);
    std::shared_ptr<sf::UITableViewCell> addChildRow(int row);
    std::shared_ptr<sf::UITableViewCell> menuRow(const std::string& title, const std::string& icon);
    void openParent(const std::shared_ptr<sf::UITableViewCell>& cell);
    void openChild(const std::shared_ptr<sf::UITableViewCell>& cell, int row);
    void openAddChild();
    void openAuxiliaryAccounts();
    void openSettings();
    void push(const std::shared_ptr<sf::UIViewController>& screen);
};

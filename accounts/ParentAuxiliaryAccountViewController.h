#pragma once

#include "CommonProject/Src/Helper/ListPaging.h"
#include <memory>
#include <string>

#include "accounts/FormActionsTemplate.h"
#include "accounts/GetPhotos.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

// The main account's auxiliary accounts ("get_assist_list"), deleted by a swipe
// ("del_assist_account"), with an add row last that opens the form. Its submit template's
// field list stays empty.
class ParentAuxiliaryAccountViewController : public sf::UIViewController,
                                             public ListRefreshTemplate,
                                             public FormSubmitTemplate,
                                             public sf::UITableViewDataSource,
                                             public sf::UITableViewDelegate,
                                             public GetPhotosDelegate {
public:
    std::shared_ptr<sf::UITableView> ZXTableView;
    // A copy of the reply's "alist"; none before the first reply.
    sf::Value ListArr;
    // A copy of the last "get_assist_list" Result object.
    sf::Value requstDateDic;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    std::string className() const override { return "ParentAuxiliaryAccountViewController"; }

    void getRequstDateFromSever();

    int numberOfRowsInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath& indexPath) override;
    void commitEditingStyle(sf::UITableView& tableView, sf::UITableViewCellEditingStyle style,
        const sf::NSIndexPath& indexPath) override;
    std::optional<std::string> titleForDeleteConfirmationButtonForRowAtIndexPath(sf::UITableView&,
        const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForRowAtIndexPath(sf::UITableView&, const sf::NSIndexPath&) override;
    std::optional<sf::CGFloat> heightForHeaderInSection(sf::UITableView&, int section) override;
    std::optional<sf::CGFloat> heightForFooterInSection(sf::UITableView&, int section) override;
    std::shared_ptr<sf::UIView> viewForHeaderInSection(sf::UITableView&, int section) override;
    void didSelectRowAtIndexPath(sf::UITableView& tableView, const sf::NSIndexPath& indexPath) override;

    // The parent-avatar path that nothing reaches: its view is built but never shown.
    void creatheaderImageView();
    void headerImageTapAciton();
    void retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& imagedate) override;
    // Drops the avatar picker, which holds this screen.
    void dropPhotoPicker();
    const std::shared_ptr<sf::UIImageView>& headImageView() const { return m_headImageView; }
    const std::shared_ptr<GetPhotos>& getPhotos() const { return m_getPhotos; }

private:
    std::shared_ptr<sf::UIImageView> m_headImageView;
    std::shared_ptr<GetPhotos> m_getPhotos;
    int accountCount() const;
    void listReplied(const sf::Value& reply);
    void deleteReplied(const sf::Value& reply, const sf::NSIndexPath& indexPath);
    void openAddForm();
};

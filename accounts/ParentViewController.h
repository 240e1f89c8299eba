#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "accounts/FormActionsTemplate.h"
#include "accounts/GetPhotos.h"
#include "accounts/ProfileScreen.h"
#include "foundation/Value.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

class ParentViewControllerDelegate {
public:
    virtual ~ParentViewControllerDelegate() = default;
    virtual void updataAvaterImage(const std::shared_ptr<sf::UIImage>& image) = 0;
    virtual void updataParentName(const std::string& name) = 0;
};

// The signed-in parent: avatar, phone and name shown, the relation to the children edited and
// saved with "mod_genearch_info". One screen serves every opening; its rows are built once.
class ParentViewController : public ProfileScreen,
                             public FormActionsTemplate,
                             public sf::UITextFieldDelegate,
                             public GetPhotosDelegate {
public:
    std::string phoneStr;
    std::string nameStr;
    std::string roleStr;
    std::string imageUrl;
    // Strong: the personal tab and this screen keep each other alive.
    std::shared_ptr<ParentViewControllerDelegate> delegate;
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "ParentViewController"; }

    void commitAciont();
    void headerImageTapAciton();
    // Unreached: sends "me" with no parameters; the reply only dismisses the spinner.
    void getRequstDateFromSever();
    // Unreached, and empty, as a navigation controller's delegate would be told.
    void willShowViewController(sf::UINavigationController& navigationController, sf::UIViewController& viewController,
        bool animated);
    void tapAcion();
    void retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& imagedate) override;
    bool textFieldShouldReturn(sf::UITextField& textField) override;

    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;

    void releaseLinks();
    const std::shared_ptr<GetPhotos>& getPhotos() const { return m_getPhotos; }
    const std::shared_ptr<sf::UIImageView>& headImageView() const { return m_headImageView; }
    // The name field and the role field, in that order.
    const std::vector<std::shared_ptr<sf::UITextField>>& textfieldArr() const { return m_textfieldArr; }

private:
    void creatheaderImageView();
    std::shared_ptr<sf::UITableViewCell> buildRow(int section);
    void saveReplied(const sf::Value& reply, const std::string& sentName);

    std::shared_ptr<sf::UIImageView> m_headImageView;
    std::shared_ptr<GetPhotos> m_getPhotos;
    std::vector<std::shared_ptr<sf::UITextField>> m_textfieldArr;
    std::shared_ptr<sf::UIView> m_needShakeView;
    std::vector<std::string> m_cellTitleArr;
    // The rows as first built; later openings show them as they were left.
    std::array<std::shared_ptr<sf::UITableViewCell>, kSectionCount> m_rows;
};

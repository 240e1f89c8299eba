#pragma once

#include <memory>
#include <string>
#include <vector>

#include "accounts/FormActionsTemplate.h"
#include "accounts/GetPhotos.h"
#include "accounts/ProfileScreen.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIImageView.h"
#include "ui/input/UITextField.h"
#include "ui/scroll/UITableView.h"
#include "ui/scroll/UITableViewDataSource.h"
#include "ui/scroll/UITableViewDelegate.h"

class ChildViewControllerDelegate {
public:
    virtual ~ChildViewControllerDelegate() = default;
    virtual void setDefaultStudent() = 0;
    virtual void updateChildAvaterImage(const std::shared_ptr<sf::UIImage>& image) = 0;
};

// One bound child, read-only: avatar, name, sex and school. Makes the child the default and,
// for the main account, changes the child's avatar. Its rows' fields are the submit
// template's field list.
class ChildViewController : public ProfileScreen,
                            public FormSubmitTemplate,
                            public GetPhotosDelegate,
                            public sf::UITextFieldDelegate {
public:
    sf::Value childInfoDic;
    bool isMajor { false };
    // Strong: the personal tab and its last child profile keep each other alive.
    std::shared_ptr<ChildViewControllerDelegate> delegate;
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "ChildViewController"; }

    void setDefaultBtnAciont();
    void headerImageTapAciton();
    void retunGetImageData(const std::shared_ptr<sf::UIImage>& image, const std::vector<std::uint8_t>& imagedate) override;
    void keyboardWillShow();
    void keyboardWillHide();
    void tapAction();

    std::shared_ptr<sf::UITableViewCell> cellForRowAtIndexPath(sf::UITableView& tableView,
        const sf::NSIndexPath& indexPath) override;

    // The student-number change that nothing reaches: a field the table never shows keeps
    // its text here, and saveSutdentNum sends it.
    std::string studentNum;
    std::shared_ptr<sf::UITextField> studentNumberField();
    bool shouldChangeCharactersInRange(sf::UITextField& field, sf::NSRange range, const std::string& replacement) override;
    void saveSutdentNum();

    // Drops the strong links to the personal tab and the avatar picker.
    void releaseLinks();
    // Drops the avatar picker, which holds this screen.
    void dropPhotoPicker();
    const std::shared_ptr<GetPhotos>& getPhotos() const { return m_getPhotos; }
    const std::shared_ptr<sf::UIImageView>& headImageView() const { return m_headImageView; }

private:
    void CreatTableview(const sf::CGRect& frame);
    void creatheaderImageView();
    void setdefaultStudent();
    void selectStudentReplied(const sf::Value& reply);
    void studentNumberReplied(const sf::Value& reply);
    void moveViewTo(sf::CGFloat y);

    std::shared_ptr<sf::UIImageView> m_headImageView;
    std::shared_ptr<GetPhotos> m_getPhotos;
    std::vector<std::string> m_cellTitleArr;
};

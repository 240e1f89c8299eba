#pragma once

#include <memory>
#include <vector>

#include "foundation/Value.h"
#include "ui/UIAlertView.h"
#include "ui/UITableView.h"
#include "ui/UITableViewDataSource.h"
#include "ui/UITableViewDelegate.h"
#include "ui/UITextField.h"
#include "ui/UIViewController.h"

class AddChildViewControllerDelegate {
public:
    virtual ~AddChildViewControllerDelegate() = default;
    virtual void updataData() = 0;
};

// Binds a child to the signed-in parent by registration number and name. In first-child mode a
// binding signs the parent in; in later mode it tells the delegate and closes.
class AddChildViewController : public sf::UIViewController,
                               public sf::UITableViewDataSource,
                               public sf::UITableViewDelegate,
                               public sf::UIAlertViewDelegate {
public:
    AddChildViewController();

    bool isfristAddChild { false };
    // Strong, as the opener hands it over.
    std::shared_ptr<AddChildViewControllerDelegate> delegate;
    bool isMajor { false };
    std::shared_ptr<sf::UITableView> ZXTableView;

    void viewDidLoad() override;
    std::string className() const override { return "AddChildViewController"; }

    void cacanlBtnAcion();
    void commitAciont();
    // The refusal alert: 0 opens the contact page, 1 lets the parent type again.
    void clickedButtonAtIndex(sf::UIAlertView& alertView, int buttonIndex) override;

private:
    std::vector<std::shared_ptr<sf::UITextField>> m_textfieldArr;
    std::shared_ptr<sf::UIView> m_needShakeView;
};

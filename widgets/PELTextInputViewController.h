#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/controllers/UIViewController.h"
#include "ui/controls/UILabel.h"
#include "ui/input/UITextField.h"
#include "widgets/PELButton.h"

class PELTextInputViewController;

// The alert's optional change filter. Not answering (nullopt) accepts the edit.
class PELTextInputViewControllerDelegate {
public:
    virtual ~PELTextInputViewControllerDelegate() = default;
    virtual std::optional<bool> pelTextInputViewController(PELTextInputViewController& alert, sf::UITextField& textField,
        sf::NSRange range, const std::string& replacement)
    {
        return std::nullopt;
    }
};

// A small modal alert for entering one number: a white card on a dimmed backdrop with a title,
// a coloured rule, a bordered number field and "取消" and "确定". It is shown by adding it as a
// child screen of the presenter and its view over the presenter's view; dismiss undoes both.
class PELTextInputViewController : public sf::UIViewController, public sf::UITextFieldDelegate {
public:
    static constexpr double openingDuration = 0.7;
    static constexpr double openingDamping = 0.5;
    static constexpr double liftDuration = 0.5;
    static constexpr sf::CGFloat lift = 100;
    static constexpr sf::CGFloat cardHeight = 162.5;

    explicit PELTextInputViewController(const std::string& title);

    // Declared; the alert never reads it.
    std::string alertTitle;
    // Called by "确定" with the field's text; the owner dismisses when done.
    std::function<void(const std::string&)> confirmAction;
    std::weak_ptr<PELTextInputViewControllerDelegate> delegate;

    // Made on first use.
    const std::shared_ptr<sf::UIView>& containerView();
    const std::shared_ptr<sf::UILabel>& titleLabel();
    const std::shared_ptr<sf::UIView>& separatorView();
    const std::shared_ptr<sf::UITextField>& textField();
    const std::shared_ptr<PELButton>& cancelButton();
    const std::shared_ptr<PELButton>& confirmButton();
    const std::shared_ptr<sf::UIView>& textFieldBorderView();

    void loadView() override;
    void viewDidLoad() override;
    void setupUI();
    void viewDidAppear(bool animated) override;
    void dismiss();
    void cancel(PELButton* sender);
    void confirm(PELButton* sender);

    void textFieldDidBeginEditing(sf::UITextField& textField) override;
    bool shouldChangeCharactersInRange(sf::UITextField& textField, sf::NSRange range, const std::string& replacement) override;

    // The card's vertical offset from the view's centre: 0, then -100 once editing began.
    sf::CGFloat cardCenterYOffset() const { return m_centerYOffset; }
    // Places the views where their constraints put them.
    void layoutAlert();

    std::string className() const override { return "PELTextInputViewController"; }

private:
    std::shared_ptr<sf::UIView> m_containerView;
    std::shared_ptr<sf::UILabel> m_titleLabel;
    std::shared_ptr<sf::UIView> m_separatorView;
    std::shared_ptr<sf::UITextField> m_textField;
    std::shared_ptr<PELButton> m_cancelButton;
    std::shared_ptr<PELButton> m_confirmButton;
    std::shared_ptr<sf::UIView> m_textFieldBorderView;
    sf::CGFloat m_centerYOffset { 0 };
};

#pragma once

#include <memory>
#include <string>

#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"
#include "ui/input/UITextField.h"

class LogInViewControllerDelegate {
public:
    virtual ~LogInViewControllerDelegate() = default;
    virtual void loginSuccess() = 0;
};

// The signed-out root screen: phone number, one-time code, sign-in. A stored uid without a
// child opens the add-child screen over it.
class LogInViewController : public sf::UIViewController {
public:
    ~LogInViewController() override;

    // Weak: the application delegate owns this screen.
    std::weak_ptr<LogInViewControllerDelegate> delegate;
    // The running resend countdown; it holds this screen until it ends.
    std::shared_ptr<sf::Timer> timer;
    long countdown { 0 };

    void viewDidLoad() override;
    std::string className() const override { return "LogInViewController"; }

    void getVerificatioinCodeBtAciont();
    void tick();
    void LoginBtnAciont();
    void AddchildAciton();
    void keyboardWillShow();
    void keyboardWillHide();
    void tapAction();

    sf::UITextField& phoneField() const { return *m_phoneNmuLb; }
    sf::UITextField& codeField() const { return *m_VerificationCodeLb; }
    sf::UIButton& codeButton() const { return *m_getVerificatioinCodeBt; }

private:
    void initPhoneNumLb(sf::UIView& container);
    void initVerificationCodeLb(sf::UIView& container);
    void handleSmsReply(const sf::Value& reply);
    void handleLoginReply(const sf::Value& reply);
    // Back to "获取验证码", taking touches again.
    void endCountdown();
    void moveViewTo(sf::CGFloat y);

    std::shared_ptr<sf::UITextField> m_phoneNmuLb;
    std::shared_ptr<sf::UITextField> m_VerificationCodeLb;
    std::shared_ptr<sf::UIButton> m_getVerificatioinCodeBt;
    std::string m_verificationCodeStr;
    std::string m_getVerificationPhoneStr;
};

#include <regex>

#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/Settings.h"
#include "accounts/LogInViewController.h"
#include "foundation/UserDefaults.h"
#include "network/NetworkService.h"
#include "ui/input/UIKeyboard.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

const char* const kCodeTitle = "获取验证码";

// Shows a validation message and puts the caret into the field it is about.
void reject(const std::string& message, sf::UITextField& field)
{
    sf::ProgressHUD::showInfoWithStatus(message);
    field.becomeFirstResponder();
}

} // namespace

void LogInViewController::getVerificatioinCodeBtAciont()
{
    const std::string phone = m_phoneNmuLb->text();
    if (sf::UIKeyInput::characterCount(phone) <= 10) {
        sf::ProgressHUD::showErrorWithStatus("手机号码不正确！");
        return;
    }

    countdown = 60;
    auto self = sf::sharedFrom(this);
    // The timer keeps the screen alive until the countdown ends and releases it.
    timer = sf::Timer::scheduled(1.0, true, [self](sf::Timer&) { self->tick(); });
    timer->fire();
    m_getVerificatioinCodeBt->setUserInteractionEnabled(false);

    NetworkService::postRequestWithURL(
        "sms", sf::Value::dictionary({ { "phone", phone } }), sf::Value(),
        [self](const sf::Value& reply) { self->handleSmsReply(reply); },
        [self] {
            sf::ProgressHUD::dismiss();
            self->endCountdown();
        });
}

void LogInViewController::handleSmsReply(const sf::Value& reply)
{
    // Only a sent code counts: a refusal shows as an error and the number may be sent again
    // at once. The expected code stays what it was.
    const ServiceReply received = ServiceReply::received(reply);
    if (!received.accepted()) {
        sf::ProgressHUD::showErrorWithStatus(received.hasResult() ? received.message() : received.headerMessage());
        endCountdown();
        return;
    }
    m_verificationCodeStr = received.message("num");
    m_getVerificationPhoneStr = m_phoneNmuLb->text();
    sf::ProgressHUD::showSuccessWithStatus(received.message());
}

void LogInViewController::tick()
{
    countdown -= 1;
    m_getVerificatioinCodeBt->setTitle(std::to_string(countdown) + "秒后重发", sf::UIControlStateNormal);
    if (countdown <= 0)
        endCountdown();
}

void LogInViewController::endCountdown()
{
    countdown = 0;
    m_getVerificatioinCodeBt->setTitle(kCodeTitle, sf::UIControlStateNormal);
    m_getVerificatioinCodeBt->setUserInteractionEnabled(true);
    // Within a tick the run loop holds the firing timer, so releasing it here is safe.
    if (timer) {
        timer->invalidate();
        timer.reset();
    }
}

void LogInViewController::LoginBtnAciont()
{
    const std::string phone = m_phoneNmuLb->text();
    const std::string code = m_VerificationCodeLb->text();
    static const std::regex kPhonePattern("^(1)\\d{10}$");
    if (!std::regex_match(phone, kPhonePattern))
        return reject("请输入正确的11位手机号码", *m_phoneNmuLb);
    if (code.empty())
        return reject("验证码不能为空", *m_VerificationCodeLb);

    const Settings& settings = Settings::current();
    if (phone == settings.demoPhone) {
        m_verificationCodeStr = settings.demoCode;
        m_getVerificationPhoneStr = settings.demoPhone;
    }
    if (sf::UIKeyInput::characterCount(code) <= 3 || code != m_verificationCodeStr)
        return reject("验证码不正确", *m_VerificationCodeLb);
    if (m_getVerificationPhoneStr != phone)
        return reject("请重新获取验证码！", *m_VerificationCodeLb);

    sf::UserDefaults::standard().setObject(phone, "phoneNum");
    auto self = sf::sharedFrom(this);
    // The code goes along so that the service can check it as well.
    NetworkService::postRequestWithURL(
        "login", sf::Value::dictionary({ { "phone", phone }, { "code", code } }), sf::Value(),
        [self](const sf::Value& reply) { self->handleLoginReply(reply); });
}

void LogInViewController::handleLoginReply(const sf::Value& reply)
{
    // A refusal shows "resultStr", else "msg"; a sign-in shows no message. The request layer
    // has checked the members read here (ServiceReplyShape).
    const ServiceReply received = ServiceReply::received(reply);
    if (!received.showOutcome(ServiceReply::AcceptedMessage::Hidden, "resultStr"))
        return;
    const sf::Value& result = received.result();

    std::string child = result["student_id"].description();
    // One save: a start after a kill in between would find "uid" without the child.
    std::vector<std::pair<std::string, sf::Value>> stored { { "uid", result["uid"] } };
    if (!child.empty())
        stored.emplace_back("student_id", result["student_id"]);
    sf::UserDefaults::standard().setObjects(std::move(stored));
    if (child.empty()) {
        AddchildAciton();
    } else {
        if (auto target = delegate.lock())
            target->loginSuccess();
    }
    view()->endEditing(true);
}

/*
 * Builds the sign-in screen inside a white full-screen container. It holds a logo and word mark, a
 * phone field beside a code button, a code field, and a login button. The buttons are wired to
 * getVerificatioinCodeBtAciont and LoginBtnAciont. Keyboard notifications slide the whole view up
 * 150 points and back, and a tap ends editing. A non-blank "uid" already in the user defaults
 * presents the add-child flow as soon as the view loads.
 */
#include "accounts/LogInViewController.h"

#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "accounts/AccentButton.h"
#include "accounts/AddChildViewController.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"

using sf::CGFloat;

namespace {

// The hex colour of the thin rules under the two fields.
const char* const kRule = "cccccc";

std::shared_ptr<sf::UIView> makeRule(const sf::CGRect& frame)
{
    auto rule = std::make_shared<sf::UIView>(frame);
    rule->setBackgroundColor(PreHelper::colorWithHexString(kRule));
    return rule;
}

// A number-pad field with an always-shown clear button and an icon on its left.
std::shared_ptr<sf::UITextField> makeField(const sf::CGRect& frame, const std::string& placeholder,
    const std::string& icon)
{
    auto field = std::make_shared<sf::UITextField>(frame);
    field->setPlaceholder(placeholder);
    field->setKeyboardType(sf::UIKeyboardType::NumberPad);
    field->setClearButtonMode(sf::UITextFieldViewMode::Always);
    // The 55-point left view, with its 20-point icon at x 16, pads the text away from the edge.
    auto left = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, 55, 30 });
    auto image = std::make_shared<sf::UIImageView>(sf::CGRect { 16, 0, 20, 20 });
    image->setImage(sf::UIImage::imageNamed(icon));
    left->addSubview(image);
    field->setLeftView(left);
    field->setLeftViewMode(sf::UITextFieldViewMode::Always);
    return field;
}

} // namespace

LogInViewController::~LogInViewController()
{
    // Removes the keyboard observers added in viewDidLoad.
    sf::NotificationCenter::defaultCenter().removeObserver(this);
}

void LogInViewController::viewDidLoad()
{
    sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    auto container = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, screen.width, screen.height });
    container->setBackgroundColor(sf::UIColor::whiteColor());
    view()->addSubview(container);

    auto logo = std::make_shared<sf::UIImageView>(
        sf::CGRect { (screen.width - 102) / 2, (screen.height - 235 - 102) / 2, 102, 102 });
    logo->setImage(sf::UIImage::imageNamed("pic_logo"));
    container->addSubview(logo);
    auto wordMark = std::make_shared<sf::UIImageView>(
        sf::CGRect { (screen.width - 50) / 2, logo->frame().maxY() + 30, 50, 28 });
    wordMark->setImage(sf::UIImage::imageNamed("img_logo_font"));
    container->addSubview(wordMark);

    initPhoneNumLb(*container);
    initVerificationCodeLb(*container);

    // The login button sits 100 points above the bottom, full width less 10 points each side.
    auto login = makeAccentButton({ 10, screen.height - 100, screen.width - 20, 50 }, "登 录", 5);
    login->addTarget(this, &LogInViewController::LoginBtnAciont, sf::UIControlEventTouchUpInside);
    container->addSubview(login);

    auto self = sf::sharedFrom(this);
    auto& center = sf::NotificationCenter::defaultCenter();
    center.addObserver<LogInViewController>(self, sf::UIKeyboardWillShowNotification,
        [](LogInViewController& target, const sf::Notification&) { target.keyboardWillShow(); });
    center.addObserver<LogInViewController>(self, sf::UIKeyboardWillHideNotification,
        [](LogInViewController& target, const sf::Notification&) { target.keyboardWillHide(); });
    UIViewHelper::addGestureRecognizer(0, view(), &LogInViewController::tapAction, self);

    // A stored "uid" goes straight to adding a child. This is the same screen handleLoginReply
    // opens when a sign-in returns no child.
    if (!PreHelper::isBlankString(sf::UserDefaults::standard().objectForKey("uid")))
        AddchildAciton();
}

void LogInViewController::initPhoneNumLb(sf::UIView& container)
{
    sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    // The field leaves 100 points on the right for the 80-wide code button, which sits at x =
    // width - 90.
    m_phoneNmuLb = makeField({ 10, screen.height - 235, screen.width - 100, 30 }, "请输入手机号码", "icon_user");
    // A mobile number has 11 digits: typing stops there and a paste is cut to them.
    m_phoneNmuLb->setMaxCharacters(11);
    container.addSubview(m_phoneNmuLb);
    // The rule sits 30 points below the field's top, under its 30-point height.
    container.addSubview(makeRule({ 10, screen.height - 205, screen.width - 105, 1 }));

    // The button shares the phone field's row; its title is the one endCountdown restores.
    m_getVerificatioinCodeBt = makeAccentButton({ screen.width - 90, screen.height - 235, 80, 30 }, "获取验证码", 3);
    m_getVerificatioinCodeBt->titleLabel().setFont(sf::UIFont::systemFontOfSize(15));
    m_getVerificatioinCodeBt->addTarget(this, &LogInViewController::getVerificatioinCodeBtAciont,
        sf::UIControlEventTouchUpInside);
    container.addSubview(m_getVerificatioinCodeBt);
}

void LogInViewController::initVerificationCodeLb(sf::UIView& container)
{
    sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    m_VerificationCodeLb = makeField({ 10, screen.height - 160, screen.width - 20, 30 }, "请输入验证码", "icon_password");
    container.addSubview(m_VerificationCodeLb);
    // This rule spans the full field width, unlike the phone row's, which stops short of the
    // button.
    container.addSubview(makeRule({ 10, screen.height - 130, screen.width - 20, 1 }));
}

void LogInViewController::AddchildAciton()
{
    auto addChild = std::make_shared<AddChildViewController>();
    addChild->isfristAddChild = true;
    // Presented from the navigation controller that holds this screen.
    presentViewController(std::make_shared<sf::UINavigationController>(addChild), true);
}

void LogInViewController::keyboardWillShow()
{
    // The same fixed 150-point shift as the child profile uses, whatever the keyboard's height.
    moveViewTo(-150);
}

void LogInViewController::keyboardWillHide()
{
    moveViewTo(0);
}

void LogInViewController::moveViewTo(CGFloat y)
{
    auto moving = view();
    // The view is captured by its shared pointer, so the animation block holds its own reference
    // to it.
    sf::UIView::animateWithDuration(0.3, [moving, y] {
        sf::CGRect frame = moving->frame();
        frame.origin.y = y;
        moving->setFrame(frame);
    });
}

void LogInViewController::tapAction()
{
    view()->endEditing(true);
}

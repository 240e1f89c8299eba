/*
 * Builds and runs a number-entry alert. loadView makes a full-screen root view whose layout pass
 * calls layoutAlert and whose moves into or out of a window fire appearance callbacks; setupUI
 * then adds the card and its parts. When the view appears, the card springs from 80% to full size
 * and then focuses the field. Beginning to edit moves the card up by lift through an animated
 * relayout. Edits pass through the optional delegate filter, "确定" hands the text to confirmAction,
 * and "取消" dismisses.
 */
#include "widgets/PELTextInputViewController.h"

#include <algorithm>

#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"
#include "widgets/UIColor+DimmedColor.h"

namespace {

const sf::UIColor kBlue { 0, 179.0 / 255, 1, 1 };

// The alert's root view: lays its card out by the alert's constraints on every layout pass.
class AlertRootView : public sf::UIView {
public:
    using UIView::UIView;
    std::function<void()> onLayout;
    std::function<void(bool)> onWindowChange;
    void layoutSubviews() override
    {
        if (onLayout)
            onLayout();
    }
    // Added over a screen that is already shown, the alert appears with its view.
    void didMoveToWindow() override
    {
        if (onWindowChange)
            onWindowChange(window() != nullptr);
    }
    std::string className() const override { return "PELTextInputView"; }
};

} // namespace

// Creates the title label early; the getters work before the view exists.
PELTextInputViewController::PELTextInputViewController(const std::string& title)
{
    titleLabel()->setText(title);
}

const std::shared_ptr<sf::UIView>& PELTextInputViewController::containerView()
{
    if (!m_containerView) {
        m_containerView = std::make_shared<sf::UIView>();
        m_containerView->setBackgroundColor(sf::UIColor::whiteColor());
        m_containerView->layer().setCornerRadius(5);
    }
    return m_containerView;
}

const std::shared_ptr<sf::UILabel>& PELTextInputViewController::titleLabel()
{
    if (!m_titleLabel) {
        m_titleLabel = std::make_shared<sf::UILabel>();
        m_titleLabel->setTextColor(kBlue);
    }
    return m_titleLabel;
}

const std::shared_ptr<sf::UIView>& PELTextInputViewController::separatorView()
{
    if (!m_separatorView) {
        m_separatorView = std::make_shared<sf::UIView>();
        m_separatorView->setBackgroundColor(kBlue);
    }
    return m_separatorView;
}

const std::shared_ptr<sf::UIView>& PELTextInputViewController::textFieldBorderView()
{
    if (!m_textFieldBorderView) {
        m_textFieldBorderView = std::make_shared<sf::UIView>();
        m_textFieldBorderView->layer().setBorderWidth(1);
        m_textFieldBorderView->layer().setCornerRadius(2);
        m_textFieldBorderView->layer().setBorderColor({ 181.0 / 255, 181.0 / 255, 181.0 / 255, 1 });
        m_textFieldBorderView->setClipsToBounds(true);
    }
    return m_textFieldBorderView;
}

const std::shared_ptr<sf::UITextField>& PELTextInputViewController::textField()
{
    if (!m_textField) {
        m_textField = std::make_shared<sf::UITextField>();
        // The controller is the field's delegate, so edits go to shouldChangeCharactersInRange and
        // focus goes to textFieldDidBeginEditing.
        m_textField->setDelegate(std::static_pointer_cast<sf::UITextFieldDelegate>(
            sf::sharedFrom(this)));
        m_textField->setKeyboardType(sf::UIKeyboardType::NumberPad);
    }
    return m_textField;
}

const std::shared_ptr<PELButton>& PELTextInputViewController::cancelButton()
{
    if (!m_cancelButton) {
        m_cancelButton = std::make_shared<PELButton>("取消");
        m_cancelButton->setTitleColor(sf::UIColor::whiteColor());
        m_cancelButton->setBackgroundColor(kBlue, dimmedColor(kBlue));
        m_cancelButton->addTarget(this, &PELTextInputViewController::cancel, sf::UIControlEventTouchUpInside);
    }
    return m_cancelButton;
}

const std::shared_ptr<PELButton>& PELTextInputViewController::confirmButton()
{
    if (!m_confirmButton) {
        m_confirmButton = std::make_shared<PELButton>("确定");
        m_confirmButton->setTitleColor(sf::UIColor::whiteColor());
        m_confirmButton->setBackgroundColor(kBlue, dimmedColor(kBlue));
        m_confirmButton->addTarget(this, &PELTextInputViewController::confirm, sf::UIControlEventTouchUpInside);
    }
    return m_confirmButton;
}

void PELTextInputViewController::loadView()
{
    auto root = std::make_shared<AlertRootView>(sf::UIScreen::mainScreen().bounds());
    // The closures are stored on the root view, so they hold the controller weakly and do nothing
    // once it is gone.
    std::weak_ptr<PELTextInputViewController> weak = sf::sharedFrom(this);
    root->onLayout = [weak] {
        if (auto self = weak.lock())
            self->layoutAlert();
    };
    root->onWindowChange = [weak](bool inWindow) {
        if (auto self = weak.lock()) {
            // Appearance is driven by hand: entering a window runs viewDidAppear, which starts the
            // opening animation, and leaving runs the disappear path.
            self->beginAppearanceTransition(inWindow, false);
            self->endAppearanceTransition();
        }
    };
    setView(root);
}

void PELTextInputViewController::viewDidLoad()
{
    sf::UIViewController::viewDidLoad();
    setupUI();
}

void PELTextInputViewController::setupUI()
{
    view()->setBackgroundColor(sf::UIColor::blackColor().colorWithAlphaComponent(0.5));
    view()->addSubview(containerView());
    for (const auto& part : std::initializer_list<std::shared_ptr<sf::UIView>> { titleLabel(), separatorView(),
             textFieldBorderView(), textField(), cancelButton(), confirmButton() })
        containerView()->addSubview(part);
    // Layout happens later through the root view's layoutSubviews, which calls layoutAlert.
    view()->setNeedsLayout();
}

void PELTextInputViewController::layoutAlert()
{
    const sf::CGRect box = view()->bounds();
    // 30-point margins on each side: on a 375-wide view the card is 315 wide at x 30.
    const sf::CGFloat cardWidth = box.size.width - 60;
    // With a 667-tall view the centre is 333.5, or 233.5 after the lift, so the card's top is
    // 252.25 or 152.25.
    const sf::CGFloat centreY = box.size.height / 2 + m_centerYOffset;
    containerView()->setFrame({ 30, centreY - cardHeight / 2, cardWidth, cardHeight });

    const sf::CGSize titleSize = titleLabel()->sizeThatFits({});
    titleLabel()->setFrame({ (cardWidth - titleSize.width) / 2, 10, titleSize.width, titleSize.height });
    // The title sits 10 from the top, followed by an 8-point gap and a 1-point rule; a 20-tall
    // title puts the rule at 38 and the field border at 55.
    const sf::CGFloat ruleTop = 10 + titleSize.height + 8;
    separatorView()->setFrame({ 12, ruleTop, cardWidth - 24, 1 });
    const sf::CGFloat frameTop = ruleTop + 1 + 16;
    textFieldBorderView()->setFrame({ 12, frameTop, cardWidth - 24, 40 });
    // The field is at most 40 tall, centred vertically in the 40-tall border, and inset 4 more
    // points than the border on each side.
    const sf::CGFloat fieldHeight = std::min<sf::CGFloat>(40, textField()->sizeThatFits({}).height);
    textField()->setFrame({ 16, frameTop + (40 - fieldHeight) / 2, cardWidth - 32, fieldHeight });
    // Buttons sit 15 below the border. In a 315-wide card each is (315 - 36) / 2 = 139.5 wide,
    // with cancel at x 12 and confirm at 163.5, leaving a 12-point gap; from a top of 110 they end
    // at 150, inside the 162.5-tall card.
    const sf::CGFloat buttonTop = frameTop + 40 + 15;
    const sf::CGFloat buttonWidth = (cardWidth - 24 - 12) / 2;
    cancelButton()->setFrame({ 12, buttonTop, buttonWidth, 40 });
    confirmButton()->setFrame({ cardWidth - 12 - buttonWidth, buttonTop, buttonWidth, 40 });
}

void PELTextInputViewController::viewDidAppear(bool animated)
{
    sf::UIViewController::viewDidAppear(animated);
    auto card = containerView();
    card->setTransform(sf::CGAffineTransform::makeScale(0.8, 0.8));
    std::weak_ptr<PELTextInputViewController> weak = sf::sharedFrom(this);
    sf::UIView::animateWithDuration(
        openingDuration, 0, openingDamping, 1.0, sf::UIViewAnimationOptions::None,
        [card] { card->setTransform(sf::CGAffineTransform::identity()); },
        [weak](bool) {
            // Focusing only after the spring ends means the lift starts once the card is full
            // size; the weak capture skips it if the controller is gone.
            if (auto self = weak.lock())
                self->textField()->becomeFirstResponder();
        });
}

void PELTextInputViewController::dismiss()
{
    view()->removeFromSuperview();
    removeFromParentViewController();
}

void PELTextInputViewController::cancel(PELButton*)
{
    dismiss();
}

void PELTextInputViewController::confirm(PELButton*)
{
    if (confirmAction)
        confirmAction(textField()->text());
}

void PELTextInputViewController::textFieldDidBeginEditing(sf::UITextField&)
{
    m_centerYOffset = -lift;
    auto root = view();
    // Marking layout dirty and then forcing it inside the animation block animates layoutAlert's
    // new frames over liftDuration.
    root->setNeedsLayout();
    sf::UIView::animateWithDuration(liftDuration, [root] { root->layoutIfNeeded(); });
}

bool PELTextInputViewController::shouldChangeCharactersInRange(sf::UITextField& field, sf::NSRange range,
    const std::string& replacement)
{
    // A delegate that is gone, or that answers nullopt, lets the edit through; only an explicit
    // answer decides.
    if (auto filter = delegate.lock())
        if (auto answer = filter->pelTextInputViewController(*this, field, range, replacement))
            return *answer;
    return true;
}

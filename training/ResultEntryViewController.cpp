/*
 * Lays out the shared result-entry screen and handles its taps, its keyboard and its date panel.
 * viewDidLoad rebuilds the model for item_idPar and sends "get_oil_table". It then adds the dial
 * with the item's icon and name, the wave, the value field, plus and minus, the date field and the
 * commit button. Last come the off-screen date panel and the keyboard observers. The date panel
 * reports its choice through PanelForwarder, which holds the screen weakly. Stepping, the repeat,
 * the requests and the cache are in the +Repeat and +Requests files.
 */
#include "training/ResultEntryViewController.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "CommonProject/Src/Helper/UIViewController+UIPreHelper.h"
#include "growth/ReportRows/SportItemCatalogue.h"
#include "training/SportHistroyViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UIKeyboard.h"

namespace {

sf::CGSize screenSize()
{
    return sf::UIScreen::mainScreen().bounds().size;
}

// The panel holds its delegate strongly; this forwarder lets it do so without keeping the
// screen alive, so a closed screen is released with its timers and observers.
class PanelForwarder : public DateSelectPickViewDeleget {
public:
    explicit PanelForwarder(std::weak_ptr<ResultEntryViewController> screen)
        : m_screen(std::move(screen))
    {
    }
    void setDate(const std::string& date) override
    {
        if (auto screen = m_screen.lock())
            screen->setDate(date);
    }

private:
    std::weak_ptr<ResultEntryViewController> m_screen;
};

} // namespace

// The model starts with an empty item id, because the opener sets item_idPar only after
// construction.
ResultEntryViewController::ResultEntryViewController(ResultValueModel::Variant variant)
    : m_model(variant, {})
{
}

ResultEntryViewController::~ResultEntryViewController()
{
    // Timers are stopped here too, in case the screen goes without viewWillDisappear.
    invalidateTimers();
}

void ResultEntryViewController::viewDidLoad()
{
    const auto [W, H] = screenSize();
    const sf::CGFloat D = W - 30;
    // The model is rebuilt here, once item_idPar is known, keeping the variant chosen at
    // construction.
    m_model = ResultValueModel(m_model.variant(), item_idPar);
    auto self = sf::sharedFrom(this);

    bgScrollView = std::make_shared<sf::UIScrollView>(sf::CGRect { 0, 0, W, H - 64 });
    view()->addSubview(bgScrollView);
    getRequestDataFromSerever();

    view()->setBackgroundColor(sf::UIColor::whiteColor());
    setTitle("成绩录入");
    UIViewControllerPreHelper::customNavigationBarRightItemWithTitle(*this, "历史纪录", &ResultEntryViewController::rightItemAcion);

    // The dial is a D by D square placed at the subclass's dialX(). Example: W 375 gives D 345.
    bigDashBoardView = DashboardView::initWithFrame({ dialX(), 50, D, D }, 1);
    // Only the Graded variant passes the item id to the dial.
    if (m_model.variant() == ResultValueModel::Variant::Graded)
        bigDashBoardView->setItem_idPar(item_idPar);
    bigDashBoardView->setSpaceCont(36);
    bigDashBoardView->setBackgroundColor(sf::UIColor::clearColor());
    bgScrollView->addSubview(bigDashBoardView);

    // This must come before creatSportView, which reads typeInfoDic and sportTypeStr.
    getInfoItemData();
    creatSportView();

    myWaterWaveView = WaterWaveView::initWithWaterWaveColor(sf::UIColor::grayColor());
    myWaterWaveView->setFrame({ 0, 80, W, H });
    bgScrollView->addSubview(myWaterWaveView);

    // The value field sits 30 points below the dial and takes no touches, so it changes only
    // through plus and minus.
    dataShowField = std::make_shared<sf::UITextField>(sf::CGRect { 0, D + 30, W, 37 });
    dataShowField->setDelegate(self);
    dataShowField->setTextAlignment(sf::NSTextAlignment::Center);
    dataShowField->setKeyboardType(sf::UIKeyboardType::Default);
    dataShowField->setReturnKeyType(sf::UIReturnKeyType::Done);
    dataShowField->setFont(sf::UIFont::systemFontOfSize(37));
    dataShowField->setTextColor(AppColors::valueText());
    dataShowField->setText(m_model.valueText());
    dataShowField->setUserInteractionEnabled(false);
    bgScrollView->addSubview(dataShowField);

    // The buttons must exist before the content size below reads reduceBtn's frame.
    buildButtons(D, W);
    creatDataView();
    creatCommitBtn();
    UIViewHelper::addGestureRecognizer(0, view(), &ResultEntryViewController::tapAction, self);

    // The panel starts at y H, just below the visible area, until the calendar button slides it
    // up.
    m_datePanel = DateSelectPickView::initWithFrame({ 0, H, W, DateSelectPickView::stripHeight });
    m_panelDelegate = std::make_shared<PanelForwarder>(self);
    m_datePanel->Delegate = m_panelDelegate;
    view()->addSubview(m_datePanel);

    // Example: W 375 gives D 345, so minus spans y 440 to 520 and the content is 600 points tall.
    bgScrollView->setContentSize({ W, reduceBtn->frame().maxY() + 80 });
    // The wave redraws its band 50 times a second; what lies under and over it is copied, not drawn.
    for (sf::UIView* still : { static_cast<sf::UIView*>(bigDashBoardView.get()), static_cast<sf::UIView*>(dataShowField.get()),
             static_cast<sf::UIView*>(addBtn.get()), static_cast<sf::UIView*>(reduceBtn.get()),
             static_cast<sf::UIView*>(dateField.get()) })
        still->layer().setShouldRasterize(true);

    auto& center = sf::NotificationCenter::defaultCenter();
    // The keyboard observers are tied to the shared screen and call keyboardWillShow and
    // keyboardWillHide.
    center.addObserver<ResultEntryViewController>(self, sf::UIKeyboardWillShowNotification,
        [](ResultEntryViewController& screen, const sf::Notification&) { screen.keyboardWillShow(); });
    center.addObserver<ResultEntryViewController>(self, sf::UIKeyboardWillHideNotification,
        [](ResultEntryViewController& screen, const sf::Notification&) { screen.keyboardWillHide(); });
}

void ResultEntryViewController::buildButtons(sf::CGFloat D, sf::CGFloat W)
{
    auto makeStepButton = [&](const sf::CGRect& frame, int tag, const char* image) {
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        button->setFrame(frame);
        button->setTag(tag);
        button->setImage(sf::UIImage::imageNamed(image), sf::UIControlStateNormal);
        std::weak_ptr<ResultEntryViewController> weak = sf::sharedFrom(this);
        // Every state change of the button goes to observeHighlight through a weak pointer, so the
        // button does not keep the screen alive.
        button->onStateChange = [weak](sf::UIControl& control) {
            if (auto screen = weak.lock())
                screen->observeHighlight(static_cast<sf::UIButton&>(control));
        };
        bgScrollView->addSubview(button);
        return button;
    };
    // The buttons sit 25 points either side of centre. Example: W 375 puts plus at x 212.5 and
    // minus at x 82.5.
    addBtn = makeStepButton({ W / 2 + 25, D + 95, 80, 80 }, addTag, "icon_plus_1");
    // Touch up inside also steps once, so a short tap gives exactly one step.
    addBtn->addTarget(this, &ResultEntryViewController::addBtnAciont, sf::UIControlEventTouchUpInside);
    reduceBtn = makeStepButton({ W / 2 - 105, D + 95, 80, 80 }, reduceTag, "icon_reduce_1");
    reduceBtn->addTarget(this, &ResultEntryViewController::reduceBtnAciont, sf::UIControlEventTouchUpInside);
}

void ResultEntryViewController::getInfoItemData()
{
    typeInfoDic = SportItemCatalogue::lastItem(item_idPar);
    // Example: a name and a unit give "name(unit)", the text shown under the dial and passed to
    // the history screen.
    sportTypeStr = typeInfoDic["name"].description() + "(" + typeInfoDic["unit"].description() + ")";
}

void ResultEntryViewController::creatSportView()
{
    const sf::CGFloat D = screenSize().width - 30;
    // The 45-point icon is centred across the dial, 60 percent of the way down.
    sportimageView = std::make_shared<sf::UIImageView>(sf::CGRect { (D - 45) / 2, 0.6 * D, 45, 45 });
    sportimageView->setBackgroundColor(sf::UIColor::clearColor());
    auto placeholder = sf::UIImage::imageNamed("icon_height");
    sportimageView->setImage(placeholder);
    std::weak_ptr<sf::UIImageView> weakIcon = sportimageView;
    // The placeholder stays until the "nb_icon" download replaces it. A discarded icon view is not
    // kept alive.
    sf::setImageWithURL(sportimageView, typeInfoDic["nb_icon"].description(), placeholder,
        [weakIcon](std::shared_ptr<sf::UIImage> image) {
            if (auto icon = weakIcon.lock())
                icon->setImage(std::move(image));
        });
    bigDashBoardView->addSubview(sportimageView);

    auto heading = std::make_shared<sf::UILabel>(sf::CGRect { 0, 0.6 * D + 50, D, 16 });
    heading->setTextAlignment(sf::NSTextAlignment::Center);
    heading->setFont(sf::UIFont::systemFontOfSize(16));
    heading->setTextColor(PreHelper::colorWithHexString("999999"));
    heading->setText(sportTypeStr);
    bigDashBoardView->addSubview(heading);
}

void ResultEntryViewController::creatDataView()
{
    const auto [W, H] = screenSize();
    const sf::CGFloat D = W - 30;
    const std::string today = PreHelper::getCurrentDateWithType(1);
    // t is the width of today's date at 16 points. The field is t plus 16 wide, which leaves room
    // for the 16-point calendar button, and it is centred.
    const sf::CGFloat t = PreHelper::CalculationLbHeightSizefor(today, sf::UIFont::systemFontOfSize(16), W).width;
    dateField = std::make_shared<sf::UITextField>(sf::CGRect { (W - (t + 16)) / 2, D + 67, t + 16, 16 });
    dateField->setDelegate(sf::sharedFrom(this));
    dateField->setTextAlignment(sf::NSTextAlignment::Center);
    dateField->setFont(sf::UIFont::systemFontOfSize(16));
    dateField->setTextColor(AppColors::valueText());
    // A make-up entry shows makeUpTime and gets no calendar button.
    dateField->setText(isShowPickerBt ? today : makeUpTime);
    if (isShowPickerBt) {
        getDataPickerBt = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        getDataPickerBt->setFrame({ 0, 0, 16, 16 });
        // Only the image fits the 16-point button; a title would squeeze it out.
        getDataPickerBt->setImage(sf::UIImage::imageNamed("icon_time"), sf::UIControlStateNormal);
        getDataPickerBt->setClipsToBounds(true);
        getDataPickerBt->layer().setCornerRadius(3);
        getDataPickerBt->setBackgroundColor(sf::UIColor::clearColor());
        getDataPickerBt->addTarget(this, &ResultEntryViewController::getDataPickerBtAciont, sf::UIControlEventTouchUpInside);
        dateField->setRightView(getDataPickerBt);
        dateField->setRightViewMode(sf::UITextFieldViewMode::Always);
    }
    bgScrollView->addSubview(dateField);
}

void ResultEntryViewController::creatCommitBtn()
{
    const auto [W, H] = screenSize();
    auto commit = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
    commit->setFrame({ 0, H - 114, W, 50 });
    commit->setTitle("提  交", sf::UIControlStateNormal);
    commit->setTitleColor(AppColors::accent(), sf::UIControlStateNormal);
    commit->titleLabel().setFont(sf::UIFont::systemFontOfSize(15));
    commit->setBackgroundColor(sf::UIColor::whiteColor());
    commit->addTarget(this, &ResultEntryViewController::commitBtnAcion, sf::UIControlEventTouchUpInside);
    view()->addSubview(commit);
}

void ResultEntryViewController::getDataPickerBtAciont()
{
    // The panel slides up until its strip ends 64 points above the bottom of the screen.
    PreHelper::MoveToCurrBtAmin(m_datePanel, screenSize().height - DateSelectPickView::stripHeight - 64, "V");
}

void ResultEntryViewController::setDate(const std::string& date)
{
    dateField->setText(date);
    // Picking a date writes it into the field and slides the panel back down to y H.
    PreHelper::MoveToCurrBtAmin(m_datePanel, screenSize().height, "V");
}

bool ResultEntryViewController::textFieldShouldBeginEditing(sf::UITextField& field)
{
    // The date field never opens the keyboard. It changes only through the panel.
    return &field != dateField.get();
}

bool ResultEntryViewController::textFieldShouldReturn(sf::UITextField& field)
{
    field.resignFirstResponder();
    // Only the Graded variant lets the model adjust the typed value on return.
    if (&field == dataShowField.get() && m_model.variant() == ResultValueModel::Variant::Graded) {
        m_model.textFieldShouldReturn();
        dataShowField->setText(m_model.valueText());
    }
    return true;
}

void ResultEntryViewController::keyboardWillShow()
{
    sf::UIView::animateWithDuration(0.3, [weak = std::weak_ptr<sf::UIView>(view())] {
        if (auto v = weak.lock()) {
            auto frame = v->frame();
            // While the keyboard shows, the whole view is lifted to y -150. On hide it returns to
            // y 64.
            frame.origin.y = -150;
            v->setFrame(frame);
        }
    });
}

void ResultEntryViewController::keyboardWillHide()
{
    sf::UIView::animateWithDuration(0.3, [weak = std::weak_ptr<sf::UIView>(view())] {
        if (auto v = weak.lock()) {
            auto frame = v->frame();
            frame.origin.y = 64;
            v->setFrame(frame);
        }
    });
}

void ResultEntryViewController::tapAction()
{
    view()->endEditing(true);
}

void ResultEntryViewController::rightItemAcion()
{
    // Each tap makes a new history screen and keeps it in sportHistoryViewCon.
    sportHistoryViewCon = std::make_shared<SportHistroyViewController>();
    sportHistoryViewCon->sportIconImage = sportimageView->image();
    sportHistoryViewCon->itemStr = item_idPar;
    sportHistoryViewCon->sportTypeStr = sportTypeStr;
    if (auto* navigation = navigationController())
        navigation->pushViewController(sportHistoryViewCon, true);
}

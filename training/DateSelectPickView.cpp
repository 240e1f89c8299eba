/*
 * Builds its strip, buttons and picker lazily on the first drawRect, sizing them from the main
 * screen's width rather than its own frame. OkBtPressed formats the picker's day for the delegate.
 * CancelPressed animates the panel off the bottom of the screen, and SetCurrShowTime moves the
 * picker to a given day.
 */
#include "training/DateSelectPickView.h"

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "foundation/Date.h"
#include "ui/graphics/UIScreen.h"
#include "ui/text/UIFont.h"

namespace {

constexpr const char* kDayFormat = "yyyy-MM-dd";
constexpr double kEarliestSeconds = 100000; // 1970-01-02 03:46:40 UTC
constexpr sf::CGFloat kButtonWidth = 80;
constexpr sf::CGFloat kButtonHeight = 50;

// The day text is read and written in the phone's own zone, whatever zone the wheels show.
sf::DateFormatter dayFormatter()
{
    return sf::DateFormatter(kDayFormat, sf::TimeZone::local());
}

} // namespace

std::shared_ptr<DateSelectPickView> DateSelectPickView::initWithFrame(const sf::CGRect& frame)
{
    return std::make_shared<DateSelectPickView>(frame);
}

void DateSelectPickView::drawRect(sf::CGContext&, const sf::CGRect&)
{
    // Later passes draw nothing, since the view's whole look is in its subviews.
    if (!m_built)
        buildContent();
}

// Every button gets the system type, the accent tint and the 18-point system font; only the title
// and frame differ.
std::shared_ptr<sf::UIButton> DateSelectPickView::makeButton(const std::string& title, const sf::CGRect& frame) const
{
    auto button = sf::UIButton::buttonWithType(sf::UIButtonType::System);
    button->setFrame(frame);
    button->setTintColor(AppColors::accent());
    button->setTitle(title, sf::UIControlStateNormal);
    button->titleLabel().setFont(sf::UIFont::systemFontOfSize(18));
    return button;
}

void DateSelectPickView::buildContent()
{
    // Set first; buildContent runs at most once per view.
    m_built = true;
    const sf::CGFloat width = sf::UIScreen::mainScreen().bounds().size.width;

    selectView = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, width, stripHeight });
    selectView->setBackgroundColor(PreHelper::colorWithHexString("f3f3f3"));

    // Both buttons are 80 by 50 at the strip's top corners; the picker starts just under them at y
    // = 50.
    OkBt = makeButton("完成", { width - kButtonWidth, 0, kButtonWidth, kButtonHeight });
    OkBt->addTarget(this, &DateSelectPickView::OkBtPressed, sf::UIControlEventTouchUpInside);
    selectView->addSubview(OkBt);

    Cancel = makeButton("取消", { 0, 0, kButtonWidth, kButtonHeight });
    Cancel->addTarget(this, &DateSelectPickView::CancelPressed, sf::UIControlEventTouchUpInside);
    selectView->addSubview(Cancel);

    // The picker reaches 20 points below the strip; nothing clips it.
    const sf::Date built = sf::Date::now();
    datePicker = std::make_shared<sf::UIDatePicker>(sf::CGRect { 0, kButtonHeight, width, pickerHeight });
    datePicker->setBackgroundColor(sf::UIColor::whiteColor());
    datePicker->setTimeZone(*sf::TimeZone::timeZoneWithName("GMT+8"));
    // The maximum is this same moment, so days after the build cannot be chosen; the minimum is
    // kEarliestSeconds after the epoch.
    datePicker->setDate(built, true);
    datePicker->setMaximumDate(built);
    datePicker->setMinimumDate(sf::Date(kEarliestSeconds));
    datePicker->setDatePickerMode(sf::UIDatePickerMode::Date);
    selectView->addSubview(datePicker);

    addSubview(selectView);
}

void DateSelectPickView::OkBtPressed()
{
    // Before the first draw datePicker is null, and without a delegate there is nobody to tell; in
    // either case the press does nothing.
    if (!datePicker || !Delegate)
        return;
    // Held across the call: the host may replace its delegate reference while handling it.
    auto delegate = Delegate;
    delegate->setDate(dayFormatter().stringFromDate(datePicker->date()));
}

void DateSelectPickView::CancelPressed()
{
    const sf::CGRect screen = sf::UIScreen::mainScreen().bounds();
    // The block runs at once; only the drawing follows over time.
    sf::UIView::animateWithDuration(slideDuration, 0, sf::UIViewAnimationOptions::CurveEaseInOut, [this, screen] {
        // Only the frame moves: y becomes the screen height, and the height becomes pickerHeight
        // (216) rather than the strip's 246.
        setFrame({ 0, screen.size.height, screen.size.width, pickerHeight });
    });
}

void DateSelectPickView::SetCurrShowTime(const std::string& day)
{
    if (!datePicker)
        return;
    if (day.empty()) {
        datePicker->setDate(sf::Date::now(), true);
        return;
    }
    if (auto date = dayFormatter().dateFromString(day))
        datePicker->setDate(*date, true);
}

/*
 * Draws a month calendar of daily completion rates and lets the user step between months and open
 * a day. setUp lays out the month label, the arrows and the weekday row, then asks "get_calendar"
 * with empty year and month. calendarReplied keeps the reply and its list, and creatData rebuilds
 * the day cells, marks today and hides the rates after it. fitRows then grows the view to the
 * weeks shown. The arrows step the label's month and request it, and tapping a day up to today
 * opens it when that day has a total.
 */
#include "training/SportLogView.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/ServiceReply.h"
#include "CommonProject/Src/Helper/UIView+Helper.h"
#include "network/NetworkService.h"
#include "training/SportProgressViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/ProgressHUD.h"

namespace {

// The arrow tags tell the two buttons apart. Each circle's tag is kCircleTagBase plus its grid
// position.
constexpr int kLeftTag = 1000;
constexpr int kRightTag = 2000;
constexpr int kCircleTagBase = 100;
// The grid starts just below the weekday row, which spans y 56 to 86, and the line at y 80.
constexpr sf::CGFloat kGridTop = 90.5;
constexpr sf::CGFloat kRowHeight = 44;

sf::CGFloat screenWidth()
{
    return sf::UIScreen::mainScreen().bounds().size.width;
}

std::shared_ptr<sf::UILabel> centredLabel(const sf::CGRect& frame, const std::string& text)
{
    auto label = std::make_shared<sf::UILabel>(frame);
    label->setText(text);
    label->setTextAlignment(sf::NSTextAlignment::Center);
    return label;
}

int leadingInt(const std::string& text)
{
    const long long value = sf::Value(text).intValue();
    // One step either way stays within an int.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN + 1, INT_MAX - 1));
}

} // namespace

std::shared_ptr<SportLogView> SportLogView::initWithFrame(const sf::CGRect& frame)
{
    auto view = std::make_shared<SportLogView>(frame);
    view->setUp();
    return view;
}

void SportLogView::setUp()
{
    const sf::CGFloat w = screenWidth();
    // The height at setup is the least height fitRows will ever give the view.
    m_madeHeight = frame().size.height;
    dateViewArr.clear();
    // A placeholder; the reply's "date" replaces it.
    yearAndMonthLb = centredLabel({ 0, 30, w, 16 }, "2016年1月");
    yearAndMonthLb->setTextColor(AppColors::hint());
    addSubview(yearAndMonthLb);
    creatLeftAndRightButton();

    const char* const weekdays[] = { "日", "一", "二", "三", "四", "五", "六" };
    for (int i = 0; i < 7; ++i) {
        // Seven equal columns starting with Sunday; the first and last columns use the hint
        // colour.
        auto label = centredLabel({ i * w / 7, 56, w / 7, 30 }, weekdays[i]);
        label->setFont(sf::UIFont::systemFontOfSize(14));
        label->setTextColor(i == 0 || i == 6 ? AppColors::hint() : sf::UIColor::blackColor());
        addSubview(label);
    }
    lineView = std::make_shared<sf::UIView>(sf::CGRect { 12, 80, w - 24, 0.5 });
    lineView->setBackgroundColor(AppColors::hint());
    addSubview(lineView);

    setBackgroundColor(sf::UIColor::whiteColor());
    // The first request sends empty year and month; the arrows later send numbers.
    getRequstDateFromSever("", "");
}

void SportLogView::creatLeftAndRightButton()
{
    const sf::CGFloat w = screenWidth();
    auto arrow = [this](const sf::CGRect& frame, const char* image, int tag) {
        auto button = sf::UIButton::buttonWithType(sf::UIButtonType::Custom);
        button->setFrame(frame);
        button->setImage(sf::UIImage::imageNamed(image), sf::UIControlStateNormal);
        button->setTag(tag);
        // Both arrows share ChangeAciton, which tells them apart by tag.
        button->addTarget(this, &SportLogView::ChangeAciton, sf::UIControlEventTouchUpInside);
        addSubview(button);
        return button;
    };
    leftBt = arrow({ 10, 28, 22, 22 }, "left", kLeftTag);
    rightBt = arrow({ w - 32, 28, 22, 22 }, "right", kRightTag);
}

void SportLogView::getRequstDateFromSever(const std::string& year, const std::string& month)
{
    auto self = sf::sharedFrom(this);
    sf::Value parameters = sf::Value::dictionary({ { "item", "1" }, { "year", year }, { "month", month } });
    NetworkService::postRequestWithURL(
        "get_calendar", parameters, sf::Value(), [self](const sf::Value& reply) { self->calendarReplied(reply); });
}

void SportLogView::calendarReplied(const sf::Value& reply)
{
    auto r = ServiceReply::received(reply);
    // A month that arrives shows no message.
    if (!r.showOutcome(ServiceReply::AcceptedMessage::Hidden))
        return;
    // A failed outcome returns above, leaving the previous month on screen.
    requstDateDic = r.result().shallowCopy();
    const sf::Value list = r.result()["calendar"];
    calendarListArr = list.isArray() ? list.shallowCopy() : sf::Value::array();
    creatData();
}

std::string SportLogView::dayNumber(const std::string& day)
{
    // Two characters, not two bytes.
    std::size_t start = day.size();
    for (int characters = 0; characters < 2 && start > 0;) {
        --start;
        if ((static_cast<unsigned char>(day[start]) & 0xC0) != 0x80)
            ++characters;
    }
    return day.substr(start);
}

void SportLogView::creatData()
{
    // Each arrow shows only when the reply's "last" or "next" is 1.
    leftBt->setHidden(requstDateDic["last"].intValue() != 1);
    rightBt->setHidden(requstDateDic["next"].intValue() != 1);
    yearAndMonthLb->setText(requstDateDic["date"].description());
    const std::string today = PreHelper::getCurrentDateWithType(1);

    // The old cells are removed. index is reset so that the previous month's today does not hide
    // this month's rates.
    for (const auto& cell : dateViewArr)
        cell->removeFromSuperview();
    dateViewArr.clear();
    index = -1;

    const float cw = static_cast<float>(screenWidth() / 7);
    const sf::UIColor accent = AppColors::accent();
    // Positions beyond kMaxPositions are not drawn.
    const std::size_t positions = std::min(calendarListArr.count(), kMaxPositions);
    auto self = sf::sharedFrom(this);
    for (std::size_t n = 0; n < positions; ++n) {
        const int i = static_cast<int>(n);
        const sf::Value entry = calendarListArr[n];
        // Position 9 lands in column 2 of the second week.
        const int column = i % 7, week = i / 7;
        auto cell = std::make_shared<sf::UIView>(sf::CGRect { column * cw, kGridTop + week * kRowHeight, cw, kRowHeight });
        dateViewArr.push_back(cell);
        // A day of -1 is a blank filler: its cell holds a grid place in dateViewArr but is never
        // added to the view.
        if (entry["day"].intValue() == -1)
            continue;

        auto circle = std::make_shared<sf::UIView>(sf::CGRect { (cw - 44) / 2, 0, 44, 44 });
        circle->layer().setCornerRadius(22);
        circle->setClipsToBounds(true);
        circle->setTag(kCircleTagBase + i);
        // The circle takes the taps; its tag gives back the position.
        UIViewHelper::addGestureRecognizer(0, circle, &SportLogView::tapGestureAciton, self);
        cell->addSubview(circle);

        const std::string day = entry["day"].description();
        auto number = centredLabel({ 0, 5, cw, 22 }, dayNumber(day));
        cell->addSubview(number);

        const std::string finish = entry["rate_finish"].description();
        const std::string total = entry["rate_total"].description();
        auto rate = centredLabel({ 0, 18, cw, 22 }, (finish + "/").append(total));
        rate->setFont(sf::UIFont::systemFontOfSize(10));
        // "3/3" is complete and uses the accent colour; "0/0" is not, because the total is zero.
        const bool complete = finish == total && entry["rate_total"].intValue() != 0;
        rate->setTextColor(complete ? accent : AppColors::hint());
        cell->addSubview(rate);
        addSubview(cell);

        // Today is found by exact text equality with the day. Without a match index stays -1, and
        // no rate is hidden.
        if (day == today) {
            circle->setBackgroundColor(accent);
            rate->setTextColor(sf::UIColor::whiteColor());
            number->setTextColor(sf::UIColor::whiteColor());
            index = i;
        }
        // Days after today show no rate.
        if (index != -1 && i > index)
            rate->setHidden(true);
    }
    fitRows(positions);
}

void SportLogView::fitRows(std::size_t positions)
{
    // Weeks round up: 35 positions give 5 and 36 give 6, and 6 rows need 90.5 + 264 + 10 = 364.5
    // points.
    const std::size_t weeks = (positions + 6) / 7;
    const auto rows = static_cast<sf::CGFloat>(weeks);
    const sf::CGFloat height = std::max(m_madeHeight, kGridTop + rows * kRowHeight + 10);
    sf::CGRect box = frame();
    // An unchanged height skips the frame update and the callback.
    if (box.size.height == height)
        return;
    box.size.height = height;
    setFrame(box);
    // Lets the host lay out again around the new height.
    if (heightDidChange)
        heightDidChange();
}

void SportLogView::tapGestureAciton(sf::UITapGestureRecognizer* tap)
{
    if (!tap || !tap->view())
        return;
    const int p = tap->view()->tag() - kCircleTagBase;
    // Days after today are refused; index is -1 when today is not in the month, and then every day
    // may be tapped.
    if (index != -1 && p > index) {
        sf::ProgressHUD::showErrorWithStatus("暂时不能记录");
        return;
    }
    // p comes from a drawn circle, so it is below the number of positions.
    const sf::Value entry = calendarListArr[p];
    const long long finish = entry["rate_finish"].intValue();
    const long long total = entry["rate_total"].intValue();
    if (total == 0 && finish == 0)
        sf::ProgressHUD::showErrorWithStatus("当前没有记录");
    // Only a day with a total opens. A day with finished records but a zero total shows nothing.
    if (total != 0)
        openDay(entry);
}

void SportLogView::openDay(const sf::Value& entry)
{
    auto host = m_supViewCon.lock();
    auto* navigation = host ? host->navigationController() : nullptr;
    // Without a host, or a host with no navigation controller, the tap does nothing.
    if (!navigation)
        return;
    auto screen = std::make_shared<SportProgressViewController>();
    screen->currDayStr = entry["day"].description();
    // The rate goes over as its "finish/total" text.
    screen->rateStr = entry["rate_finish"].description() + "/" + entry["rate_total"].description();
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void SportLogView::ChangeAciton(sf::UIButton* sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        dateConversion(-1);
    else if (sender->tag() == kRightTag)
        dateConversion(1);
}

SportLogView::MonthStep SportLogView::stepMonth(const std::string& label, int step)
{
    const std::string mark = "年";
    const std::size_t cut = label.find(mark);
    MonthStep result;
    // The year is the leading number before the year mark, and the month the leading number after
    // it. Without the mark, or with month 0, the label comes back unchanged.
    result.year = leadingInt(label.substr(0, cut));
    result.label = label;
    if (cut == std::string::npos)
        return result;
    const std::string rest = label.substr(cut + mark.size());
    const int month = leadingInt(rest.substr(0, rest.find(mark)));
    if (month == 0)
        return result;
    result.month = month + step;
    // Months wrap across years: "2016年12月" stepped by +1 gives 2017, month 1, "2017年1月".
    if (result.month > 12) {
        result.month = 1;
        result.year += 1;
    } else if (result.month < 1) {
        result.month = 12;
        result.year -= 1;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月", result.year, result.month);
    result.label = text;
    return result;
}

void SportLogView::dateConversion(int step)
{
    const MonthStep next = stepMonth(yearAndMonthLb->text(), step);
    // The label changes before the reply arrives; a successful reply replaces it with its own
    // "date".
    yearAndMonthLb->setText(next.label);
    getRequstDateFromSever(std::to_string(next.year), std::to_string(next.month));
}

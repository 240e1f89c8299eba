#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/gestures/UITapGestureRecognizer.h"
#include "ui/view/UIView.h"

// One month of the child's training as a grid of days: each day's finished over planned items,
// today in a filled circle, arrows to the months the service has. A tap on a past or present
// day with a plan opens that day's progress on the host screen's navigation controller.
class SportLogView : public sf::UIView {
public:
    using UIView::UIView;

    // Grid positions beyond six weeks are left out.
    static constexpr std::size_t kMaxPositions = 42;

    static std::shared_ptr<SportLogView> initWithFrame(const sf::CGRect& frame);

    std::shared_ptr<sf::UILabel> yearAndMonthLb;
    // The host screen that pushes the day screen. Weak, not strong: the host owns the calendar,
    // and a strong pair would outlive the tab shell that a later sign-in replaces.
    sf::UIViewController* SupViewCon() const { return m_supViewCon.lock().get(); }
    void setSupViewCon(const std::shared_ptr<sf::UIViewController>& host) { m_supViewCon = host; }

    void getRequstDateFromSever(const std::string& year, const std::string& month);
    // The success block of "get_calendar".
    void calendarReplied(const sf::Value& reply);
    void creatData();
    void tapGestureAciton(sf::UITapGestureRecognizer* tap);
    void ChangeAciton(sf::UIButton* sender);
    void dateConversion(int step);

    // The month a label steps to: the year and month to fetch, and the label to show (the
    // same label when it names no month).
    struct MonthStep {
        int year { 0 };
        int month { 0 };
        std::string label;
    };
    static MonthStep stepMonth(const std::string& label, int step);
    // The day number shown for a "day" text: its last two characters.
    static std::string dayNumber(const std::string& day);

    sf::Value requstDateDic { sf::Value::dictionary() };
    sf::Value calendarListArr { sf::Value::array() };
    // The day cells on screen, blank ones included, in position order.
    std::vector<std::shared_ptr<sf::UIView>> dateViewArr;
    // The grid position of today, or -1 when the month shown does not contain it.
    int index { -1 };
    std::shared_ptr<sf::UIButton> leftBt;
    std::shared_ptr<sf::UIButton> rightBt;
    std::shared_ptr<sf::UIView> lineView;
    // A month of six weeks makes the calendar taller than it was made; the host hears of it
    // here so the whole grid can be reached.
    std::function<void()> heightDidChange;

    std::string className() const override { return "SportLogView"; }

private:
    void setUp();
    void creatLeftAndRightButton();
    void openDay(const sf::Value& entry);

    void fitRows(std::size_t positions);

    std::weak_ptr<sf::UIViewController> m_supViewCon;
    sf::CGFloat m_madeHeight { 0 };
};

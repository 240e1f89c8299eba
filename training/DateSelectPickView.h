#pragma once

#include <memory>
#include <string>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIDatePicker.h"
#include "ui/view/UIView.h"

// Receives the day picked on a DateSelectPickView.
class DateSelectPickViewDeleget {
public:
    virtual ~DateSelectPickViewDeleget() = default;
    // The chosen day as "yyyy-MM-dd".
    virtual void setDate(const std::string& date) = 0;
};

// The bottom panel of the result-entry screens: a light-grey strip with "取消" on the left and
// "完成" on the right above a date-only picker. It is created empty and builds its content the
// first time it is drawn. "完成" hands the picked day to the delegate and leaves moving the panel
// to the host; "取消" slides the panel below the screen itself and tells nobody.
//
// The picker's wheels show days in GMT+8 while the text handed over is the day of the same moment
// in the phone's own zone, so on a phone in another zone the two can differ by a day.
class DateSelectPickView : public sf::UIView {
public:
    using UIView::UIView;

    static constexpr sf::CGFloat stripHeight = 246;
    static constexpr sf::CGFloat pickerHeight = 216;
    static constexpr double slideDuration = 0.5;

    static std::shared_ptr<DateSelectPickView> initWithFrame(const sf::CGRect& frame);

    // Null until the first drawing pass.
    std::shared_ptr<sf::UIView> selectView;
    std::shared_ptr<sf::UIButton> OkBt;
    std::shared_ptr<sf::UIButton> Cancel;
    std::shared_ptr<sf::UIDatePicker> datePicker;
    // Strong: the host screen and the panel keep each other alive.
    std::shared_ptr<DateSelectPickViewDeleget> Delegate;

    // Sends the picker's day, as "yyyy-MM-dd" in the phone's zone, to the delegate.
    void OkBtPressed();
    // Slides the panel to (0, H, W, 216) on the main screen.
    void CancelPressed();
    // Sets the picker to a "yyyy-MM-dd" day in the phone's zone, or to now for "". Other texts,
    // and calls before the content exists, change nothing.
    void SetCurrShowTime(const std::string& day);

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "DateSelectPickView"; }

private:
    void buildContent();
    std::shared_ptr<sf::UIButton> makeButton(const std::string& title, const sf::CGRect& frame) const;

    bool m_built { false };
};

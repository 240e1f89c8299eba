#pragma once

#include <optional>

#include "foundation/Date.h"
#include "ui/controls/UIControl.h"

namespace sf {

enum class UIDatePickerMode { Time,
    Date,
    DateAndTime,
    CountDownTimer };

// Picks a day on three wheels (year, month, day) in its time zone. A drag turns one wheel and
// lets it settle on a row; the chosen day keeps the time of day of the current date and is held
// within the minimum and maximum dates. Every change made by a person sends ValueChanged.
class UIDatePicker : public UIControl {
public:
    UIDatePicker();
    explicit UIDatePicker(const CGRect& frame);

    UIDatePickerMode datePickerMode() const { return m_mode; }
    void setDatePickerMode(UIDatePickerMode mode) { m_mode = mode; }
    Date date() const { return m_date; }
    // By code: clamped, no event.
    void setDate(Date date, bool animated = false);
    std::optional<Date> minimumDate() const { return m_minimum; }
    void setMinimumDate(std::optional<Date> date);
    std::optional<Date> maximumDate() const { return m_maximum; }
    void setMaximumDate(std::optional<Date> date);
    const TimeZone& timeZone() const { return m_zone; }
    void setTimeZone(const TimeZone& zone);

    // The day the wheels show, in the picker's time zone.
    DateComponents selectedComponents() const { return Calendar::components(m_date, m_zone); }
    // Turns one wheel (0 year, 1 month, 2 day) to a value as a person would: the result is
    // clamped and ValueChanged is sent when the date changed.
    void selectValue(int wheel, int value);
    // Whether turning a wheel to this value leaves it there: some day of that year, of that month
    // in the shown year, or that day of the shown month lies within the minimum and maximum
    // dates. Rows that cannot be reached are drawn lighter.
    bool isRowSelectable(int wheel, int value) const;

    static constexpr CGFloat kRowHeight = 36;
    // The wheel under an x coordinate of the bounds.
    int wheelAt(CGFloat x) const;

    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    // Turns the wheel under the pointer one row for each row height the wheel moves.
    bool wheelScrolled(const UIWheelEvent& event) override;
    CGSize sizeThatFits(CGSize size) const override { return { 320, 216 }; }
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIDatePicker"; }
    std::string contentDescription() const override;

private:
    Date clamped(Date date) const;
    // The date with one wheel set to a value; the day is cut to the month's length.
    Date withWheel(int wheel, int value) const;
    void drawWheel(CGContext& context, int wheel, const CGRect& column) const;

    UIDatePickerMode m_mode { UIDatePickerMode::Date };
    Date m_date;
    std::optional<Date> m_minimum;
    std::optional<Date> m_maximum;
    TimeZone m_zone { TimeZone::local() };

    int m_dragWheel { -1 };
    CGFloat m_dragStartY { 0 };
    CGFloat m_dragOffset { 0 };
    // Wheel movement not yet turned into a row, and the wheel it belongs to.
    CGFloat m_wheelRemainder { 0 };
    int m_wheelWheel { -1 };
};

} // namespace sf

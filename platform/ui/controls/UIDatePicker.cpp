/*
 * Implements a three-wheel day picker whose year, month and day columns are drawn side by side by
 * width share, with the selected row in the middle. The picker tracks touches itself: touchesBegan
 * picks a wheel, touchesMoved offsets its rows, and touchesEnded turns the offset or a tap into a
 * row count for selectValue. Scroll input adds up into rows the same way. selectValue builds the
 * date through withWheel, clamps it and sends ValueChanged; setDate and the limit setters clamp
 * but send nothing.
 */
#include "ui/controls/UIDatePicker.h"

#include <algorithm>
#include <cmath>

#include "ui/graphics/CGContext.h"
#include "ui/text/TextLayout.h"

namespace sf {

namespace {

const UIColor kLineColor { 0.8, 0.8, 0.82 };
const UIColor kSelectedText = UIColor::blackColor();
const UIColor kOtherText { 0.6, 0.6, 0.62 };
const UIColor kUnreachableText = kOtherText.colorWithAlphaComponent(0.3);
constexpr const char* kUnits[] = { "年", "月", "日" };
// Share of the width each wheel takes: the year wheel is wider.
constexpr CGFloat kShares[] = { 0.4, 0.3, 0.3 };

// Reads the field a wheel shows; any wheel other than 0 or 1 reads the day.
int fieldOf(const DateComponents& c, int wheel)
{
    return wheel == 0 ? c.year : wheel == 1 ? c.month
                                            : c.day;
}

} // namespace

UIDatePicker::UIDatePicker()
    : m_date(Date::now())
{
}

UIDatePicker::UIDatePicker(const CGRect& frame)
    : UIControl(frame)
    , m_date(Date::now())
{
}

// The maximum is applied before the minimum, so if the minimum lies after the maximum, every date
// becomes the minimum.
Date UIDatePicker::clamped(Date date) const
{
    if (m_maximum && date > *m_maximum)
        date = *m_maximum;
    if (m_minimum && date < *m_minimum)
        date = *m_minimum;
    return date;
}

// The animated flag is not read; a date unchanged after clamping skips the redraw.
void UIDatePicker::setDate(Date date, bool)
{
    date = clamped(date);
    if (date == m_date)
        return;
    m_date = date;
    setNeedsDisplay();
}

void UIDatePicker::setMinimumDate(std::optional<Date> date)
{
    m_minimum = date;
    m_date = clamped(m_date);
    setNeedsDisplay();
}

void UIDatePicker::setMaximumDate(std::optional<Date> date)
{
    m_maximum = date;
    m_date = clamped(m_date);
    setNeedsDisplay();
}

void UIDatePicker::setTimeZone(const TimeZone& zone)
{
    if (m_zone == zone)
        return;
    m_zone = zone;
    setNeedsDisplay();
}

Date UIDatePicker::withWheel(int wheel, int value) const
{
    DateComponents c = selectedComponents();
    if (wheel == 0)
        c.year = value;
    else if (wheel == 1)
        c.month = std::clamp(value, 1, 12);
    else
        c.day = value;
    // The day is cut after the field changes, so a 31st turned to a 30-day month lands on the
    // 30th; the year is not range-checked here.
    c.day = std::clamp(c.day, 1, Calendar::daysInMonth(c.year, c.month));
    return Calendar::dateFromComponents(c, m_zone);
}

void UIDatePicker::selectValue(int wheel, int value)
{
    if (wheel < 0 || wheel > 2)
        return;
    Date next = clamped(withWheel(wheel, value));
    // An unchanged date still redraws, so the wheel a drag left offset snaps back to its selected
    // row.
    if (next == m_date) {
        setNeedsDisplay();
        return;
    }
    m_date = next;
    setNeedsDisplay();
    sendActionsForControlEvents(UIControlEventValueChanged);
}

bool UIDatePicker::isRowSelectable(int wheel, int value) const
{
    DateComponents c = selectedComponents();
    // The days the row stands for: a whole year, a month of the shown year, or one day.
    DateComponents first { c.year, 1, 1 };
    DateComponents next { c.year, 1, 1 };
    if (wheel == 0) {
        if (value < 1 || value > 9999)
            return false;
        first.year = value;
        next.year = value + 1;
    } else if (wheel == 1) {
        if (value < 1 || value > 12)
            return false;
        first.month = value;
        next.month = value + 1;
    } else if (wheel == 2) {
        if (value < 1 || value > Calendar::daysInMonth(c.year, c.month))
            return false;
        first = next = { c.year, c.month, value };
        next.day = value + 1;
    } else {
        return false;
    }
    Date start = Calendar::dateFromComponents(first, m_zone);
    Date end = Calendar::dateFromComponents(next, m_zone);
    // A row's days run from start up to but not including end, and the row counts if that span
    // meets the limits: with a minimum midway through month 3 of the shown year, month 2 ends
    // where month 3 starts, not after the minimum, so it is unreachable.
    return (!m_maximum || start <= *m_maximum) && (!m_minimum || end > *m_minimum);
}

int UIDatePicker::wheelAt(CGFloat x) const
{
    CGFloat edge = 0;
    for (int wheel = 0; wheel < 3; ++wheel) {
        // Edges add up by share: at width 320 they fall at 128, 224 and 320, so x = 150 is wheel
        // 1, and an x past the last edge falls through to wheel 2.
        edge += kShares[wheel] * bounds().width();
        if (x < edge)
            return wheel;
    }
    return 2;
}

void UIDatePicker::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    if (touches.empty())
        return;
    CGPoint p = touches.front()->locationInView(this);
    m_dragWheel = wheelAt(p.x);
    m_dragStartY = p.y;
    m_dragOffset = 0;
}

void UIDatePicker::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
    if (touches.empty() || m_dragWheel < 0)
        return;
    m_dragOffset = touches.front()->locationInView(this).y - m_dragStartY;
    setNeedsDisplay();
}

void UIDatePicker::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    if (m_dragWheel < 0)
        return;
    // The drag state is cleared before selectValue, so its redraw shows every wheel at rest.
    int wheel = m_dragWheel;
    CGFloat offset = m_dragOffset;
    m_dragWheel = -1;
    m_dragOffset = 0;
    // Tap example: a height of 216 puts the middle at 108, and a tap at y 180 gives (180 - 108) /
    // 36 = 2 rows, an offset of -72, so the value goes up by 2.
    if (!touches.empty()) {
        CGPoint p = touches.front()->locationInView(this);
        offset = p.y - m_dragStartY;
        // A tap on a row above or below the middle turns the wheel to it.
        if (std::fabs(offset) < 4)
            offset = -std::round((p.y - bounds().height() / 2) / kRowHeight) * kRowHeight;
    }
    // Dragging down brings earlier values into the middle.
    int rows = static_cast<int>(std::lround(-offset / kRowHeight));
    // A drag down of 80 gives lround(-80 / 36) = -2, moving the wheel two values back; a drag
    // under half a row settles on the current value.
    if (rows != 0)
        selectValue(wheel, fieldOf(selectedComponents(), wheel) + rows);
    else
        setNeedsDisplay();
}

void UIDatePicker::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    m_dragWheel = -1;
    m_dragOffset = 0;
    setNeedsDisplay();
}

bool UIDatePicker::wheelScrolled(const UIWheelEvent& event)
{
    // Returns false when disabled, when the event has no vertical movement, or while a finger
    // drags a wheel.
    if (!isEnabled() || event.deltaY == 0 || m_dragWheel >= 0)
        return false;
    int wheel = wheelAt(convertPointFromView(event.location, nullptr).x);
    // Movement left over from another column is discarded when the pointer moves to a different
    // wheel.
    if (wheel != m_wheelWheel) {
        m_wheelWheel = wheel;
        m_wheelRemainder = 0;
    }
    m_wheelRemainder += event.deltaY;
    // A step down shows later values; a row turns once the movement adds up to its height.
    int rows = static_cast<int>(m_wheelRemainder / kRowHeight);
    if (rows != 0) {
        m_wheelRemainder -= rows * kRowHeight;
        selectValue(wheel, fieldOf(selectedComponents(), wheel) + rows);
    }
    return true;
}

void UIDatePicker::drawRect(CGContext& context, const CGRect& rect)
{
    CGFloat x = 0;
    for (int wheel = 0; wheel < 3; ++wheel) {
        CGFloat width = kShares[wheel] * bounds().width();
        drawWheel(context, wheel, { x, 0, width, bounds().height() });
        x += width;
    }
    // Hairlines above and below the selected row.
    CGFloat middle = bounds().height() / 2;
    context.setFillColor(kLineColor);
    context.fillRect({ 0, middle - kRowHeight / 2, bounds().width(), 0.5 });
    context.fillRect({ 0, middle + kRowHeight / 2, bounds().width(), 0.5 });
}

void UIDatePicker::drawWheel(CGContext& context, int wheel, const CGRect& column) const
{
    DateComponents c = selectedComponents();
    int current = fieldOf(c, wheel);
    CGFloat offset = wheel == m_dragWheel ? m_dragOffset : 0;
    int last = wheel == 0 ? 9999 : wheel == 1 ? 12
                                              : Calendar::daysInMonth(c.year, c.month);
    // Half the rows that fit plus two: 216 / 36 / 2 = 3, so rows -5 to 5 are tried; a drag of 80
    // shifts by two and widens this to -7 to 7, so rows pulled in from beyond are drawn.
    int visible = static_cast<int>(column.height() / kRowHeight / 2) + 2;
    int shift = static_cast<int>(std::lround(offset / kRowHeight));

    context.saveGState();
    context.clipToRect(column);
    for (int i = -visible - std::abs(shift); i <= visible + std::abs(shift); ++i) {
        int value = current + i;
        if (value < 1 || value > last)
            continue;
        CGFloat y = column.midY() + i * kRowHeight + offset;
        if (y < column.minY() - kRowHeight || y > column.maxY() + kRowHeight)
            continue;
        TextStyle style;
        // Only the middle row of a wheel at rest gets the larger black text; the wheel being
        // dragged has no such row.
        style.font = UIFont::systemFontOfSize(i == 0 && offset == 0 ? 21 : 19);
        if (i == 0 && offset == 0)
            style.color = kSelectedText;
        else
            style.color = isRowSelectable(wheel, value) ? kOtherText : kUnreachableText;
        style.alignment = NSTextAlignment::Center;
        TextLayout layout(AttributedString(std::to_string(value) + kUnits[wheel]), style, column.width());
        layout.draw(context, { column.minX(), y - layout.size().height / 2 });
    }
    context.restoreGState();
}

std::string UIDatePicker::contentDescription() const
{
    DateComponents c = selectedComponents();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
    return text;
}

} // namespace sf

/*
 * Tests the date stack: a formatter that formats and parses patterns in a chosen zone,
 * fixed-offset GMT zones, calendar conversion with rollover, and a UIDatePicker with year, month
 * and day wheels. The utc and beijing helpers build moments from wall-clock components in UTC or
 * GMT+8. The picker fixture pins "now" to 2016-05-03 06:00 UTC, which is 14:00 in GMT+8, and uses
 * it as both the start date and the maximum. The minimum is 100000 seconds after the epoch. Picker
 * tests check clamping, which rows are selectable, dragging and how rows are drawn.
 */
#include "InputFixture.h"
#include "foundation/Date.h"
#include "ui/controls/UIDatePicker.h"
#include "ui/view/UIRenderer.h"

namespace sf::test {
namespace {

// The optional is dereferenced directly. ZoneNamesAndComponentRollover checks that this name
// parses and reports GMT+8.
const TimeZone kBeijing = *TimeZone::timeZoneWithName("GMT+8");

Date utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return Calendar::dateFromComponents({ y, mo, d, h, mi, s }, TimeZone::utc());
}

Date beijing(int y, int mo, int d, int h = 0, int mi = 0)
{
    return Calendar::dateFromComponents({ y, mo, d, h, mi }, kBeijing);
}

// Maps wheel 0, 1 and 2 to year, month and day, the same numbering selectValue and isRowSelectable
// take.
int wheelValue(const DateComponents& c, int wheel)
{
    return wheel == 0 ? c.year : wheel == 1 ? c.month
                                            : c.day;
}

TEST(InputDate, FormatsPatternsInTheFormattersZone)
{
    struct Case {
        const char* format;
        TimeZone zone;
        Date date;
        const char* expected;
    };
    // 06:07:09 UTC is 14:07:09 at +8, so the date part stays the 3rd. A quoted 'day' is copied as
    // literal text, and an empty pattern gives an empty string.
    const std::vector<Case> cases {
        { "yyyy-MM-dd", kBeijing, utc(2016, 5, 3, 6, 7, 9), "2016-05-03" },
        { "yyyy-MM-dd HH:mm:ss", kBeijing, utc(2016, 5, 3, 6, 7, 9), "2016-05-03 14:07:09" },
        { "yyyy-MM", TimeZone::utc(), utc(2016, 12, 31, 23, 59, 59), "2016-12" },
        // The last evening of the year in UTC is already the new year in GMT+8.
        { "yyyy-MM-dd", kBeijing, utc(2016, 12, 31, 20), "2017-01-01" },
        { "yyyy年M月d日", TimeZone::utc(), utc(2016, 2, 29), "2016年2月29日" },
        { "'day' dd", TimeZone::utc(), utc(1970, 1, 2), "day 02" },
        { "", TimeZone::utc(), utc(2016, 1, 1), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DateFormatter(c.format, c.zone).stringFromDate(c.date), c.expected);
    }
}

TEST(InputDate, ParsingAcceptsOnlyRealDaysInThePattern)
{
    DateFormatter formatter("yyyy-MM-dd", TimeZone::utc());
    EXPECT_EQ(formatter.dateFromString("2016-02-29"), utc(2016, 2, 29));
    // Rejected in turn: a Feb 29 in a non-leap year, month 13, single-digit fields against MM and
    // dd, trailing text, non-digits, and a five-digit year.
    for (const char* bad : { "2015-02-29", "2016-13-01", "2016-5-3", "2016-05-03x", "", "年-月-日", "99999-01-01" })
        EXPECT_FALSE(formatter.dateFromString(bad).has_value()) << bad;
    DateFormatter beijing("yyyy-MM-dd", kBeijing);
    // Midnight on 2016-05-04 in GMT+8 is 16:00 UTC on the 3rd.
    EXPECT_EQ(beijing.dateFromString("2016-05-04"), utc(2016, 5, 3, 16));
}

TEST(InputDate, ZoneNamesAndComponentRollover)
{
    EXPECT_EQ(kBeijing.secondsFromGMT(Date()), 8 * 3600);
    // -05:30 is -(18000 + 1800) = -19800 seconds.
    EXPECT_EQ(TimeZone::timeZoneWithName("GMT-05:30")->secondsFromGMT(Date()), -(5 * 3600 + 1800));
    EXPECT_EQ(kBeijing.name(), "GMT+8");
    // Rejected: abbreviations, a sign with no hours, out-of-range hours, trailing characters and
    // too many digits.
    for (const char* bad : { "PST", "GMT+", "GMT+99", "GMT+8x", "GMT+123456" })
        EXPECT_FALSE(TimeZone::timeZoneWithName(bad).has_value()) << bad;
    // Month 13 rolls into January of the next year, and day 0 of March is the last day of
    // February, the 29th in 2016.
    EXPECT_EQ(Calendar::components(Calendar::dateFromComponents({ 2016, 13, 1 }, TimeZone::utc()), TimeZone::utc()),
        (DateComponents { 2017, 1, 1 }));
    EXPECT_EQ(Calendar::components(Calendar::dateFromComponents({ 2016, 3, 0 }, TimeZone::utc()), TimeZone::utc()),
        (DateComponents { 2016, 2, 29 }));
    // Weekdays are numbered with Sunday as 1.
    EXPECT_EQ(Calendar::weekday(2016, 5, 1), 1); // a Sunday
    // Absurd moments stay finite.
    auto far = Calendar::components(Date(1e300), TimeZone::local());
    // Even 1e300 seconds must give a year beyond 100000 rather than a wrapped or garbage value.
    EXPECT_GT(far.year, 100000);
}

class InputDatePickerTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        // Date(100000) is 1 day 3:46:40 after the epoch. That is 1970-01-02 03:46:40 UTC, or
        // 11:46:40 in GMT+8, as used in the cases below.
        Date::setNowForTesting(utc(2016, 5, 3, 6).timeIntervalSince1970());
        picker = std::make_shared<UIDatePicker>(CGRect { 0, 400, 375, 216 });
        picker->setTimeZone(kBeijing);
        picker->setDate(Date::now());
        picker->setMaximumDate(Date::now());
        picker->setMinimumDate(Date(100000));
        // changes counts ValueChanged events, so tests can tell a real move from a rejected one.
        picker->addAction([this](UIControl&) { ++changes; }, UIControlEventValueChanged);
        root->addSubview(picker);
    }
    std::shared_ptr<UIDatePicker> picker;
    int changes { 0 };
};

TEST_F(InputDatePickerTest, WheelsStayWithinMinimumAndMaximum)
{
    struct Case {
        const char* name;
        int wheel;
        int value;
        DateComponents expected;
        int events;
    };
    // Past the maximum year or month, the wheel stays where it was and fires no event. An earlier
    // day moves and keeps the 14:00 time. Year 1969 clamps to the minimum with its own time,
    // 11:46:40, and fires one event.
    const std::vector<Case> cases {
        { "past the maximum year", 0, 2017, { 2016, 5, 3, 14 }, 0 },
        { "past the maximum month", 1, 6, { 2016, 5, 3, 14 }, 0 },
        { "an earlier day", 2, 1, { 2016, 5, 1, 14 }, 1 },
        { "before the minimum", 0, 1969, { 1970, 1, 2, 11, 46, 40 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picker->setDate(Date::now());
        changes = 0;
        picker->selectValue(c.wheel, c.value);
        EXPECT_EQ(picker->selectedComponents(), c.expected);
        EXPECT_EQ(changes, c.events);
    }
    // 1e12 seconds lies far past the maximum, so the stored date is clamped to now.
    picker->setDate(Date(1e12));
    EXPECT_EQ(picker->date(), Date::now());
}

TEST_F(InputDatePickerTest, MonthChangeCutsTheDayToTheMonth)
{
    picker->setDate(Calendar::dateFromComponents({ 2016, 3, 31, 9 }, kBeijing));
    picker->selectValue(1, 2);
    // Moving from March 31 to February cuts the day to 29, the last day of February in leap 2016,
    // and keeps the hour.
    EXPECT_EQ(picker->selectedComponents(), (DateComponents { 2016, 2, 29, 9 }));
}

TEST_F(InputDatePickerTest, WheelShowsTheDayOfItsZone)
{
    // 20:00 UTC on the 2nd is already the 3rd in GMT+8.
    picker->setDate(utc(2016, 5, 2, 20));
    EXPECT_EQ(picker->selectedComponents().day, 3);
    EXPECT_EQ(picker->contentDescription(), "2016-05-03");
    // Only the wheel shows the 3rd: the stored moment is still the 2nd in UTC.
    EXPECT_EQ(DateFormatter("yyyy-MM-dd", TimeZone::utc()).stringFromDate(picker->date()), "2016-05-02");
}

TEST_F(InputDatePickerTest, DraggingTheDayWheelUpMovesToLaterDays)
{
    // 06:00 UTC on the 10th is 14:00 on the 10th in GMT+8, so the day wheel starts at 10.
    picker->setDate(utc(2016, 4, 10, 6));
    CGFloat dayX = 375 * 0.85;
    // The drag is at 85% of the width, where the day wheel is expected. Dragging up two rows moves
    // 10 to 12 with one event, and dragging down one row moves back to 11.
    drag(root, { dayX, 520 }, { dayX, 520 - 2 * UIDatePicker::kRowHeight });
    EXPECT_EQ(picker->selectedComponents().day, 12);
    EXPECT_EQ(changes, 1);
    drag(root, { dayX, 520 }, { dayX, 520 + UIDatePicker::kRowHeight });
    EXPECT_EQ(picker->selectedComponents().day, 11);
}

// The fixture's limits in Beijing time: from 1970-01-02 11:46:40 to 2016-05-03 14:00.
TEST_F(InputDatePickerTest, RowsOutsideTheLimitsAreNotSelectable)
{
    // December of 2015 is selectable because that whole year lies before the maximum. A day that
    // does not exist in the shown month, or a wheel index past 2, is never selectable.
    struct Case {
        const char* name;
        Date shown;
        int wheel;
        int value;
        bool selectable;
    };
    const std::vector<Case> cases {
        { "the maximum's year", Date::now(), 0, 2016, true },
        { "a year after the maximum", Date::now(), 0, 2017, false },
        { "the minimum's year", Date::now(), 0, 1970, true },
        { "a year before the minimum", Date::now(), 0, 1969, false },
        { "the maximum's month", Date::now(), 1, 5, true },
        { "a month after the maximum", Date::now(), 1, 6, false },
        { "a later month of an earlier year", beijing(2015, 5, 3), 1, 12, true },
        { "the maximum's day", Date::now(), 2, 3, true },
        { "the day after the maximum", Date::now(), 2, 4, false },
        // The minimum falls late in the day: the day still counts, at a later time than shown.
        { "the minimum's day", beijing(1970, 1, 5, 9), 2, 2, true },
        { "the day before the minimum", beijing(1970, 1, 5, 9), 2, 1, false },
        { "no such month", Date::now(), 1, 13, false },
        { "no such day in the month", beijing(2016, 4, 10), 2, 31, false },
        { "no such wheel", Date::now(), 3, 1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        picker->setDate(c.shown);
        EXPECT_EQ(picker->isRowSelectable(c.wheel, c.value), c.selectable);
    }
    // With both limits cleared, even year 1 is selectable.
    picker->setMinimumDate(std::nullopt);
    picker->setMaximumDate(std::nullopt);
    EXPECT_TRUE(picker->isRowSelectable(0, 2017));
    EXPECT_TRUE(picker->isRowSelectable(0, 1));
}

// A row is selectable exactly when turning its wheel to it leaves the wheel there.
TEST_F(InputDatePickerTest, SelectableRowsAreTheOnesAWheelCanStopOn)
{
    // Each start is checked against every row of every wheel.
    const std::vector<Date> starts {
        Date::now(),
        // The 30th does not exist in the maximum's month beyond the maximum's day.
        beijing(2016, 4, 30, 14),
        // Turning the year to 2016 passes the maximum and is held back to it.
        beijing(2015, 12, 31, 20),
        beijing(1970, 1, 5, 9),
        beijing(1971, 1, 1, 0, 30),
    };
    // 1971-01-01 00:30 in GMT+8 is still 1970 in UTC, so the year logic must work in the picker's
    // zone.
    for (Date start : starts) {
        picker->setDate(start);
        DateComponents shown = picker->selectedComponents();
        SCOPED_TRACE(picker->contentDescription());
        // Years run from 1965 to 2020, past both limits. Days run to the length of the shown
        // month.
        const int ranges[3][2] { { 1965, 2020 }, { 1, 12 }, { 1, Calendar::daysInMonth(shown.year, shown.month) } };
        for (int wheel = 0; wheel < 3; ++wheel) {
            for (int value = ranges[wheel][0]; value <= ranges[wheel][1]; ++value) {
                // The picker is reset before every probe, so each prediction and move starts from
                // the same state.
                picker->setDate(start);
                bool selectable = picker->isRowSelectable(wheel, value);
                picker->selectValue(wheel, value);
                // isRowSelectable must predict exactly whether selectValue leaves the wheel on
                // that value.
                EXPECT_EQ(selectable, wheelValue(picker->selectedComponents(), wheel) == value)
                    << "wheel " << wheel << " value " << value;
            }
        }
    }
}

TEST_F(InputDatePickerTest, UnreachableRowsAreDrawnLighter)
{
    picker->setBackgroundColor(UIColor::whiteColor());
    // The picker is rendered at 375 x 216 points with a scale of 2, on a white background, so the
    // ink can be measured.
    UIRenderer renderer { { 375, 216 }, 2 };
    renderer.render(*picker);
    // The darkest ink in a row of the year wheel: 2015 above the middle, 2017 below it.
    auto darkest = [&](CGFloat rowY) {
        double least = 1;
        for (double y = rowY - 12; y < rowY + 12; y += 0.5)
            for (double x = 0.25; x < 150; x += 0.5)
                least = std::min(least, renderer.colorAt({ x, y }).red());
        return least;
    };
    // 108 is half the picker's 216-point height, the row of the selected year 2016.
    CGFloat middle = 108;
    EXPECT_LT(darkest(middle - UIDatePicker::kRowHeight), 0.75);
    double unreachable = darkest(middle + UIDatePicker::kRowHeight);
    // 2017 lies past the maximum. Its ink must be lighter than 0.82 yet below 0.97, so it is faded
    // but still drawn.
    EXPECT_GT(unreachable, 0.82);
    EXPECT_LT(unreachable, 0.97); // still drawn
}

} // namespace
} // namespace sf::test

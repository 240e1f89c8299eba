#include "InputFixture.h"
#include "foundation/Date.h"
#include "ui/UIDatePicker.h"

namespace sf::test {
namespace {

const TimeZone kBeijing = *TimeZone::timeZoneWithName("GMT+8");

Date utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return Calendar::dateFromComponents({ y, mo, d, h, mi, s }, TimeZone::utc());
}

TEST(InputDate, FormatsPatternsInTheFormattersZone)
{
    struct Case {
        const char* format;
        TimeZone zone;
        Date date;
        const char* expected;
    };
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
    for (const char* bad : { "2015-02-29", "2016-13-01", "2016-5-3", "2016-05-03x", "", "年-月-日", "99999-01-01" })
        EXPECT_FALSE(formatter.dateFromString(bad).has_value()) << bad;
    DateFormatter beijing("yyyy-MM-dd", kBeijing);
    EXPECT_EQ(beijing.dateFromString("2016-05-04"), utc(2016, 5, 3, 16));
}

TEST(InputDate, ZoneNamesAndComponentRollover)
{
    EXPECT_EQ(kBeijing.secondsFromGMT(Date()), 8 * 3600);
    EXPECT_EQ(TimeZone::timeZoneWithName("GMT-05:30")->secondsFromGMT(Date()), -(5 * 3600 + 1800));
    EXPECT_EQ(kBeijing.name(), "GMT+8");
    for (const char* bad : { "PST", "GMT+", "GMT+99", "GMT+8x", "GMT+123456" })
        EXPECT_FALSE(TimeZone::timeZoneWithName(bad).has_value()) << bad;
    EXPECT_EQ(Calendar::components(Calendar::dateFromComponents({ 2016, 13, 1 }, TimeZone::utc()), TimeZone::utc()),
        (DateComponents { 2017, 1, 1 }));
    EXPECT_EQ(Calendar::components(Calendar::dateFromComponents({ 2016, 3, 0 }, TimeZone::utc()), TimeZone::utc()),
        (DateComponents { 2016, 2, 29 }));
    EXPECT_EQ(Calendar::weekday(2016, 5, 1), 1); // a Sunday
    // Absurd moments stay finite.
    auto far = Calendar::components(Date(1e300), TimeZone::local());
    EXPECT_GT(far.year, 100000);
}

class InputDatePickerTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        Date::setNowForTesting(utc(2016, 5, 3, 6).timeIntervalSince1970());
        picker = std::make_shared<UIDatePicker>(CGRect { 0, 400, 375, 216 });
        picker->setTimeZone(kBeijing);
        picker->setDate(Date::now());
        picker->setMaximumDate(Date::now());
        picker->setMinimumDate(Date(100000));
        picker->addAction([this](UIControl&) { ++changes; }, UIControlEventValueChanged);
        root->addSubview(picker);
    }
    void TearDown() override
    {
        Date::setNowForTesting(std::nullopt);
        InputFixture::TearDown();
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
    picker->setDate(Date(1e12));
    EXPECT_EQ(picker->date(), Date::now());
}

TEST_F(InputDatePickerTest, MonthChangeCutsTheDayToTheMonth)
{
    picker->setDate(Calendar::dateFromComponents({ 2016, 3, 31, 9 }, kBeijing));
    picker->selectValue(1, 2);
    EXPECT_EQ(picker->selectedComponents(), (DateComponents { 2016, 2, 29, 9 }));
}

TEST_F(InputDatePickerTest, WheelShowsTheDayOfItsZone)
{
    // 20:00 UTC on the 2nd is already the 3rd in GMT+8.
    picker->setDate(utc(2016, 5, 2, 20));
    EXPECT_EQ(picker->selectedComponents().day, 3);
    EXPECT_EQ(picker->contentDescription(), "2016-05-03");
    EXPECT_EQ(DateFormatter("yyyy-MM-dd", TimeZone::utc()).stringFromDate(picker->date()), "2016-05-02");
}

TEST_F(InputDatePickerTest, DraggingTheDayWheelUpMovesToLaterDays)
{
    picker->setDate(utc(2016, 4, 10, 6));
    CGFloat dayX = 375 * 0.85;
    drag(root, { dayX, 520 }, { dayX, 520 - 2 * UIDatePicker::kRowHeight });
    EXPECT_EQ(picker->selectedComponents().day, 12);
    EXPECT_EQ(changes, 1);
    drag(root, { dayX, 520 }, { dayX, 520 + UIDatePicker::kRowHeight });
    EXPECT_EQ(picker->selectedComponents().day, 11);
}

} // namespace
} // namespace sf::test

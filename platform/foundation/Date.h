#pragma once

#include <compare>
#include <optional>
#include <string>

namespace sf {

// A moment: seconds since 1970-01-01 00:00:00 UTC, as the platform's date object holds it.
class Date {
public:
    Date() = default;
    explicit Date(double secondsSince1970)
        : m_seconds(secondsSince1970)
    {
    }
    static Date dateWithTimeIntervalSince1970(double seconds) { return Date(seconds); }
    // The wall clock's present moment, or the moment fixed by setNowForTesting.
    static Date now();
    static void setNowForTesting(std::optional<double> secondsSince1970);

    double timeIntervalSince1970() const { return m_seconds; }
    Date addingTimeInterval(double seconds) const { return Date(m_seconds + seconds); }

    auto operator<=>(const Date&) const = default;

private:
    double m_seconds { 0 };
};

// A time zone: the phone's own (following daylight saving as the system says) or a fixed
// offset from GMT such as "GMT+8".
class TimeZone {
public:
    static TimeZone local();
    static TimeZone utc() { return forSecondsFromGMT(0); }
    static TimeZone forSecondsFromGMT(int seconds);
    // "GMT", "UTC", "GMT+8", "GMT-5", "GMT+05:30", "GMT+0830"; nothing for other names.
    static std::optional<TimeZone> timeZoneWithName(const std::string& name);

    bool isLocal() const { return m_local; }
    int secondsFromGMT(Date at) const;
    std::string name() const;

    bool operator==(const TimeZone&) const = default;

private:
    bool m_local { false };
    int m_offset { 0 };
};

// A calendar day and time of day in the Gregorian calendar.
struct DateComponents {
    int year { 1970 };
    int month { 1 }; // 1 to 12
    int day { 1 }; // 1 to 31
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    bool operator==(const DateComponents&) const = default;
};

namespace Calendar {
bool isLeapYear(int year);
int daysInMonth(int year, int month);
// 1 for Sunday to 7 for Saturday.
int weekday(int year, int month, int day);
DateComponents components(Date date, const TimeZone& zone);
// Out-of-range fields roll over (month 13 is January of the next year, day 0 the last of the month before).
Date dateFromComponents(const DateComponents& components, const TimeZone& zone);
} // namespace Calendar

// Formats and reads dates with a pattern of the platform's kind: yyyy, yy, MM, M, dd, d, HH, H,
// mm, m, ss, s; text in single quotes and any other character stand for themselves.
// An empty pattern formats to the empty text.
class DateFormatter {
public:
    explicit DateFormatter(std::string format = {}, TimeZone zone = TimeZone::local())
        : m_format(std::move(format))
        , m_zone(zone)
    {
    }

    const std::string& dateFormat() const { return m_format; }
    void setDateFormat(std::string format) { m_format = std::move(format); }
    const TimeZone& timeZone() const { return m_zone; }
    void setTimeZone(const TimeZone& zone) { m_zone = zone; }

    std::string stringFromDate(Date date) const;
    // Nothing when the text does not match the pattern or names no real day.
    std::optional<Date> dateFromString(const std::string& text) const;

private:
    std::string m_format;
    TimeZone m_zone;
};

} // namespace sf

/*
 * Converts between moments in seconds since 1970 and Gregorian calendar fields, in a zone that is
 * either the system's local rules or a fixed offset clamped to eighteen hours. Both directions go
 * through whole days since 1970-01-01 using 400-year era arithmetic, with seconds first clamped to
 * about ±190,000 years. now() returns the moment stored by setNowForTesting instead of the clock
 * until an empty optional clears it.
 */
#include "foundation/Date.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

namespace sf {

namespace {

std::optional<double>& fixedNow()
{
    static std::optional<double> value;
    return value;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d)
{
    // Years are counted from March, so a leap day falls at the end of the counted year. A 400-year
    // era has 146097 days. Check: 1970-01-01 gives y=1969, era=4, yoe=369, doy=306, doe=135080,
    // and 4*146097+135080-719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d)
{
    z += 719468;
    // The inverse of daysFromCivil; the subtraction before dividing rounds negative day counts
    // down to the right era.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, 10 and 11 January and February of
    // the next year.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Keeps arithmetic far from overflow: about ±190,000 years.
constexpr double kLimitSeconds = 6e12;

} // namespace

Date Date::now()
{
    if (fixedNow())
        return Date(*fixedNow());
    using namespace std::chrono;
    return Date(duration<double>(system_clock::now().time_since_epoch()).count());
}

void Date::setNowForTesting(std::optional<double> secondsSince1970)
{
    fixedNow() = secondsSince1970;
}

TimeZone TimeZone::local()
{
    TimeZone zone;
    zone.m_local = true;
    return zone;
}

TimeZone TimeZone::forSecondsFromGMT(int seconds)
{
    TimeZone zone;
    // Offsets beyond ±18 hours are pulled back to that bound.
    zone.m_offset = std::clamp(seconds, -18 * 3600, 18 * 3600);
    return zone;
}

std::optional<TimeZone> TimeZone::timeZoneWithName(const std::string& name)
{
    if (name == "GMT" || name == "UTC")
        return utc();
    // Needs at least "GMT" plus a sign and one digit; colons between the digits are skipped.
    if (name.size() < 5 || name.compare(0, 3, "GMT") != 0 || (name[3] != '+' && name[3] != '-'))
        return std::nullopt;
    std::string digits;
    for (std::size_t i = 4; i < name.size(); ++i) {
        if (name[i] == ':')
            continue;
        if (name[i] < '0' || name[i] > '9')
            return std::nullopt;
        digits += name[i];
    }
    int hours = 0, minutes = 0;
    // One or two digits are hours only; three or four split into hours and the last two as
    // minutes: "0530" gives 5 h 30 min, "123" gives 1 h 23 min; five or more are rejected.
    if (digits.size() <= 2) {
        hours = std::stoi(digits);
    } else if (digits.size() <= 4) {
        hours = std::stoi(digits.substr(0, digits.size() - 2));
        minutes = std::stoi(digits.substr(digits.size() - 2));
    } else {
        return std::nullopt;
    }
    if (hours > 18 || minutes > 59)
        return std::nullopt;
    int sign = name[3] == '-' ? -1 : 1;
    return forSecondsFromGMT(sign * (hours * 3600 + minutes * 60));
}

int TimeZone::secondsFromGMT(Date at) const
{
    if (!m_local)
        return m_offset;
    double seconds = std::clamp(at.timeIntervalSince1970(), -kLimitSeconds, kLimitSeconds);
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm parts {};
    // tm_gmtoff already includes daylight saving at that moment; if the conversion fails, GMT is
    // assumed.
    if (!localtime_r(&t, &parts))
        return 0;
    return static_cast<int>(parts.tm_gmtoff);
}

std::string TimeZone::name() const
{
    if (m_local)
        return "Local";
    if (m_offset == 0)
        return "GMT";
    int total = std::abs(m_offset) / 60;
    // An offset of 19800 s gives 330 minutes and "GMT+5:30"; -18000 gives "GMT-5". Seconds short
    // of a whole minute do not appear.
    std::string text = std::string("GMT") + (m_offset < 0 ? "-" : "+") + std::to_string(total / 60);
    if (total % 60) {
        text += ':';
        text += std::to_string(total % 60 / 10);
        text += std::to_string(total % 10);
    }
    return text;
}

namespace Calendar {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int weekday(int year, int month, int day)
{
    std::int64_t days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday (5).
    return static_cast<int>(((days % 7) + 7 + 4) % 7) + 1;
}

DateComponents components(Date date, const TimeZone& zone)
{
    double seconds = std::clamp(date.timeIntervalSince1970(), -kLimitSeconds, kLimitSeconds);
    auto whole = static_cast<std::int64_t>(std::floor(seconds)) + zone.secondsFromGMT(date);
    // Floor division: whole = -1 gives days = -1 and rest = 86399, so 1969-12-31 23:59:59 rather
    // than a negative hour.
    std::int64_t days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
    std::int64_t rest = whole - days * 86400;
    DateComponents c;
    std::int64_t year = 0;
    civilFromDays(days, year, c.month, c.day);
    c.year = static_cast<int>(year);
    c.hour = static_cast<int>(rest / 3600);
    c.minute = static_cast<int>(rest % 3600 / 60);
    c.second = static_cast<int>(rest % 60);
    return c;
}

Date dateFromComponents(const DateComponents& c, const TimeZone& zone)
{
    // Roll the month over into the year first; the day, hour, minute and second roll by arithmetic.
    std::int64_t month0 = static_cast<std::int64_t>(std::clamp(c.month, -1200000, 1200000)) - 1;
    // Month 13 gives month0 = 12, one year more and month 1; month 0 gives month0 = -1, one year
    // less and month 12.
    std::int64_t year = std::clamp<std::int64_t>(c.year, -190000, 190000) + (month0 >= 0 ? month0 / 12 : -((-month0 + 11) / 12));
    int month = static_cast<int>(((month0 % 12) + 12) % 12) + 1;
    // Day 0 adds -1 day to the 1st, so the last day of the month before.
    std::int64_t days = daysFromCivil(year, month, 1) + std::clamp(c.day, -1000000, 1000000) - 1;
    double naive = static_cast<double>(days) * 86400 + static_cast<double>(c.hour) * 3600
        + static_cast<double>(c.minute) * 60 + c.second;
    // The offset depends on the moment itself: two rounds settle it across a change of offset.
    double guess = naive - zone.secondsFromGMT(Date(naive));
    // The first round asks for the offset at the local time read as UTC, the second at that guess,
    // so a time just across a change of offset picks up the offset in force there.
    guess = naive - zone.secondsFromGMT(Date(guess));
    return Date(guess);
}

} // namespace Calendar

} // namespace sf

/*
 * Converts between calendar days held as sys_days and the app's "YYYY-MM-DD" text, and answers
 * simple calendar questions about them. today reads the local calendar date and stores it as a
 * sys_days count, so all later arithmetic and formatting stays on that date whatever the zone
 * offset.
 */
#include "standin/Dates.h"

#include <cstdio>
#include <ctime>

namespace standin {

using namespace std::chrono;

Dates::Day Dates::today()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return sys_days(year_month_day(std::chrono::year(local.tm_year + 1900),
        std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
        std::chrono::day(static_cast<unsigned>(local.tm_mday))));
}

Dates::Day Dates::daysAgo(int days)
{
    return today() - std::chrono::days(days);
}

std::optional<Dates::Day> Dates::parse(const std::string& text)
{
    int y = 0;
    unsigned m = 0;
    unsigned d = 0;
    int consumed = 0;
    // %n stores how many characters were read so trailing text can be refused: "2026-12-05x" scans
    // three fields but consumes 10 of 11.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2u%n", &y, &m, &d, &consumed) != 3)
        return std::nullopt;
    if (static_cast<std::size_t>(consumed) != text.size() || y < 1900 || y > 2200)
        return std::nullopt;
    year_month_day date { std::chrono::year(y), std::chrono::month(m), std::chrono::day(d) };
    // ok() refuses impossible dates such as month 13 or 2025-02-29.
    if (!date.ok())
        return std::nullopt;
    return sys_days(date);
}

std::string Dates::format(Day day)
{
    year_month_day date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    // Years from parse fit four digits; the 16-byte buffer holds the 10 characters and the
    // terminator.
    return text;
}

std::string Dates::shortFormat(Day day)
{
    // Drops the "YYYY-" prefix: "2026-12-05" becomes "12-05".
    return format(day).substr(5);
}

Dates::Day Dates::firstOfMonth(int y, unsigned m)
{
    return sys_days(year_month_day(std::chrono::year(y), std::chrono::month(m), std::chrono::day(1)));
}

int Dates::year(Day day)
{
    return static_cast<int>(year_month_day(day).year());
}

unsigned Dates::month(Day day)
{
    return static_cast<unsigned>(year_month_day(day).month());
}

unsigned Dates::daysInMonth(int y, unsigned m)
{
    year_month_day_last last { std::chrono::year(y), month_day_last { std::chrono::month(m) } };
    // The last day of the month, e.g. 29 for February 2024.
    return static_cast<unsigned>(last.day());
}

unsigned Dates::weekday(Day day)
{
    return std::chrono::weekday(day).c_encoding();
}

} // namespace standin

#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace standin {

// Calendar days as the app sends and shows them ("2026-12-05"), in the local time zone.
class Dates {
public:
    using Day = std::chrono::sys_days;

    static Day today();
    static Day daysAgo(int days);
    // Accepts "YYYY-MM-DD" (one or two digit month and day); nothing for anything else.
    static std::optional<Day> parse(const std::string& text);
    static std::string format(Day day);
    // "MM-DD", short enough for the chart's date strip.
    static std::string shortFormat(Day day);
    static Day firstOfMonth(int year, unsigned month);
    static int year(Day day);
    static unsigned month(Day day);
    static unsigned daysInMonth(int year, unsigned month);
    // 0 for Sunday up to 6 for Saturday.
    static unsigned weekday(Day day);
};

} // namespace standin

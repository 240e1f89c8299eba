/*
 * Formats and reads dates by splitting the pattern into tokens, each a run of one field letter or
 * a piece of literal text, and walking them in order. Formatting takes the date's calendar fields
 * in the formatter's zone and prints each field zero-padded; reading collects digits for each
 * field into DateComponents, needs every literal and the whole text to match, checks the ranges,
 * then builds the moment in that same zone. The pattern is tokenized again on every call.
 */
#include <cstdio>
#include <vector>

#include "foundation/Date.h"

namespace sf {

namespace {

// One piece of a pattern: a run of one field letter, or literal text.
struct Token {
    char field { 0 }; // 0 for literal text
    std::size_t width { 0 };
    std::string literal;
};

bool isField(char c)
{
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'm' || c == 's';
}

std::vector<Token> tokenize(const std::string& format)
{
    std::vector<Token> tokens;
    auto literal = [&](char c) {
        // Consecutive literal characters join the last token when it is literal; after a field a
        // new literal token starts.
        if (tokens.empty() || tokens.back().field)
            tokens.push_back({});
        tokens.back().literal += c;
    };
    for (std::size_t i = 0; i < format.size();) {
        char c = format[i];
        // Text between single quotes is literal; an unclosed quote makes the rest of the pattern
        // literal.
        if (c == '\'') {
            std::size_t end = format.find('\'', i + 1);
            if (end == i + 1) {
                literal('\''); // '' is a quote mark
            } else {
                for (std::size_t k = i + 1; k < std::min(end, format.size()); ++k)
                    literal(format[k]);
            }
            i = end == std::string::npos ? format.size() : end + 1;
            continue;
        }
        if (!isField(c)) {
            literal(c);
            ++i;
            continue;
        }
        // A run of one letter is one field: "yyyy" is y with width 4, "MMd" is M of width 2 then d
        // of width 1.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        tokens.push_back({ c, run, {} });
        i += run;
    }
    return tokens;
}

int fieldValue(const DateComponents& c, char field)
{
    switch (field) {
    case 'y':
        return c.year;
    case 'M':
        return c.month;
    case 'd':
        return c.day;
    case 'H':
        return c.hour;
    case 'm':
        return c.minute;
    default:
        return c.second;
    }
}

} // namespace

std::string DateFormatter::stringFromDate(Date date) const
{
    if (m_format.empty())
        return {};
    DateComponents c = Calendar::components(date, m_zone);
    std::string out;
    for (const auto& token : tokenize(m_format)) {
        if (!token.field) {
            out += token.literal;
            continue;
        }
        int value = fieldValue(c, token.field);
        // "yy" prints the last two digits, non-negative: year 2024 gives 24, year -5 gives 95.
        if (token.field == 'y' && token.width == 2)
            value = ((value % 100) + 100) % 100;
        char buffer[32];
        // Years pad to their run length ("yyyy" gives 0987 for 987); other fields pad to at most
        // two digits, so "M" gives 3 and "MM" gives 03.
        int width = token.field == 'y' && token.width != 2 ? static_cast<int>(std::max<std::size_t>(token.width, 1))
                                                           : static_cast<int>(std::min<std::size_t>(token.width, 2));
        std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
        out += buffer;
    }
    return out;
}

std::optional<Date> DateFormatter::dateFromString(const std::string& text) const
{
    if (m_format.empty())
        return std::nullopt;
    // Fields the pattern lacks keep DateComponents' defaults: 1970-01-01 00:00:00.
    DateComponents c;
    std::size_t pos = 0;
    for (const auto& token : tokenize(m_format)) {
        if (!token.field) {
            if (text.compare(pos, token.literal.size(), token.literal) != 0)
                return std::nullopt;
            pos += token.literal.size();
            continue;
        }
        // A field of width 1 takes one or two digits, a year up to four, others exactly their width.
        std::size_t most = token.field == 'y' ? (token.width == 2 ? 2 : 4) : 2;
        // With "M/d", "3/15" reads 3 then 15 as the digits stop at the slash; with "yyyyMMdd",
        // "20240315" reads 2024, 03 and 15 as each field stops at its most.
        std::size_t least = token.width == 1 || token.field == 'y' ? 1 : token.width;
        std::size_t digits = 0;
        int value = 0;
        while (digits < most && pos + digits < text.size() && text[pos + digits] >= '0' && text[pos + digits] <= '9') {
            value = value * 10 + (text[pos + digits] - '0');
            ++digits;
        }
        if (digits < least)
            return std::nullopt;
        pos += digits;
        switch (token.field) {
        case 'y':
            // A two-digit year is taken as 2000 to 2099: "99" gives 2099.
            c.year = token.width == 2 ? 2000 + value : value;
            break;
        case 'M':
            c.month = value;
            break;
        case 'd':
            c.day = value;
            break;
        case 'H':
            c.hour = value;
            break;
        case 'm':
            c.minute = value;
            break;
        default:
            c.second = value;
            break;
        }
    }
    // Text left over after the last token fails the match.
    if (pos != text.size())
        return std::nullopt;
    // Out-of-range fields are refused here rather than rolled over by dateFromComponents:
    // 2023-02-29 is rejected since that February has 28 days.
    if (c.month < 1 || c.month > 12 || c.day < 1 || c.day > Calendar::daysInMonth(c.year, c.month) || c.hour > 23
        || c.minute > 59 || c.second > 59)
        return std::nullopt;
    return Calendar::dateFromComponents(c, m_zone);
}

} // namespace sf

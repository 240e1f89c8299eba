/*
 * Parses one script line into a ScriptCommand. The first word is looked up in kKindNames, which
 * also serves scriptCommandName the other way round; the rest of the line is then checked
 * according to the kind. Text commands keep the remainder whole, hold splits off a trailing
 * duration, and numeric commands need an exact count of bounded numbers. Blank and comment lines
 * return nothing and leave the error untouched, while bad lines return nothing with an error set.
 */
#include "ui/driver/ScriptCommand.h"

#include <charconv>
#include <cmath>

#include "ui/driver/KeyboardRouter.h"

namespace sf {

namespace {

// Longer waits would let a repeating timer fire millions of times on the manual clock.
constexpr double kMaxSeconds = 3600;
// Coordinates and distances beyond this are typing mistakes, not gestures.
constexpr double kMaxDistance = 100000;

struct KindName {
    ScriptCommand::Kind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    { ScriptCommand::Kind::Tap, "tap" },
    { ScriptCommand::Kind::TapAt, "tap-at" },
    { ScriptCommand::Kind::Hold, "hold" },
    { ScriptCommand::Kind::Type, "type" },
    { ScriptCommand::Kind::Key, "key" },
    { ScriptCommand::Kind::SwipeLeft, "swipe-left" },
    { ScriptCommand::Kind::Scroll, "scroll" },
    { ScriptCommand::Kind::Wheel, "wheel" },
    { ScriptCommand::Kind::Wait, "wait" },
    { ScriptCommand::Kind::Settle, "settle" },
    { ScriptCommand::Kind::Screenshot, "screenshot" },
    { ScriptCommand::Kind::Dump, "dump" },
    { ScriptCommand::Kind::Defaults, "defaults" },
    { ScriptCommand::Kind::Post, "post" },
    { ScriptCommand::Kind::PressAlert, "press-alert" },
    { ScriptCommand::Kind::Quit, "quit" },
};

bool isSpace(char c)
{
    // Only these four count as whitespace, so other control characters stay inside words.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Splits off the first whitespace-separated word; the rest is trimmed.
std::string_view takeWord(std::string_view& text)
{
    std::size_t end = 0;
    // With empty text the word comes back empty, which callers treat as a missing argument.
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    std::string_view word = text.substr(0, end);
    text = trim(text.substr(end));
    return word;
}

// Splits off the last word, for "hold TEXT SECONDS" where TEXT may hold spaces.
std::string_view takeLastWord(std::string_view& text)
{
    std::size_t start = text.size();
    // "hold Sign in 2" yields "2" and leaves "Sign in" as the text.
    while (start > 0 && !isSpace(text[start - 1]))
        --start;
    std::string_view word = text.substr(start);
    text = trim(text.substr(0, start));
    return word;
}

std::optional<double> parseNumber(std::string_view word, double limit)
{
    // A leading '+' is dropped here because from_chars does not accept one.
    if (!word.empty() && word.front() == '+')
        word.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be consumed: "12px" is rejected rather than read as 12.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    // from_chars can read "inf" and "nan", so non-finite values are refused explicitly, along with
    // anything past the limit.
    if (!std::isfinite(value) || std::fabs(value) > limit)
        return std::nullopt;
    return value;
}

bool parseNumbers(std::string_view rest, double* out, std::size_t count, std::string& error)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view word = takeWord(rest);
        auto value = parseNumber(word, kMaxDistance);
        if (!value) {
            // Running out of words and a malformed word get different messages.
            error = word.empty() ? "expected " + std::to_string(count) + " numbers"
                                 : "not a usable number: " + std::string(word);
            return false;
        }
        out[i] = *value;
    }
    if (!rest.empty()) {
        error = "unexpected text after the numbers: " + std::string(rest);
        return false;
    }
    return true;
}

std::optional<double> parseSeconds(std::string_view word, std::string& error)
{
    auto value = parseNumber(word, kMaxSeconds);
    // A negative duration gets the same message as an out-of-range or malformed one.
    if (!value || *value < 0) {
        error = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + ", got \""
            + std::string(word) + "\"";
        return std::nullopt;
    }
    return value;
}

} // namespace

const char* scriptCommandName(ScriptCommand::Kind kind)
{
    for (const auto& entry : kKindNames) {
        if (entry.kind == kind)
            return entry.name;
    }
    // Returned for a kind missing from the table.
    return "?";
}

std::optional<ScriptCommand> parseScriptLine(std::string_view line, std::string& error)
{
    line = trim(line);
    // A blank or comment line gives nullopt without touching error, which is how a caller tells a
    // skipped line from a bad one.
    if (line.empty() || line.front() == '#')
        return std::nullopt;

    std::string_view rest = line;
    std::string_view word = takeWord(rest);
    const KindName* found = nullptr;
    for (const auto& entry : kKindNames) {
        // Exact, case-sensitive match; "Tap" is unknown.
        if (word == entry.name)
            found = &entry;
    }
    if (!found) {
        error = "unknown command \"" + std::string(word) + "\"";
        return std::nullopt;
    }

    ScriptCommand command;
    command.kind = found->kind;
    using Kind = ScriptCommand::Kind;
    switch (command.kind) {
    case Kind::Tap:
    case Kind::SwipeLeft:
    case Kind::Screenshot:
    case Kind::Dump:
    case Kind::Defaults:
    case Kind::Post:
    case Kind::PressAlert:
    case Kind::Type:
        if (rest.empty()) {
            error = std::string(word) + " needs an argument";
            return std::nullopt;
        }
        // The text keeps its inner spaces, since only the ends were trimmed.
        command.text = std::string(rest);
        break;
    case Kind::Hold: {
        std::string_view seconds = takeLastWord(rest);
        // With a single word, takeLastWord takes it as the seconds and leaves rest empty, so "hold
        // 2" is rejected here.
        if (rest.empty()) {
            error = "hold needs a text and seconds";
            return std::nullopt;
        }
        auto value = parseSeconds(seconds, error);
        if (!value)
            return std::nullopt;
        command.text = std::string(rest);
        command.seconds = *value;
        break;
    }
    case Kind::Wait: {
        auto value = parseSeconds(takeWord(rest), error);
        if (!value)
            return std::nullopt;
        if (!rest.empty()) {
            error = "unexpected text after the seconds: " + std::string(rest);
            return std::nullopt;
        }
        command.seconds = *value;
        break;
    }
    case Kind::TapAt: {
        double numbers[2];
        if (!parseNumbers(rest, numbers, 2, error))
            return std::nullopt;
        command.point = { numbers[0], numbers[1] };
        break;
    }
    case Kind::Key:
        // The key name stays as text in the command; only its validity is checked now.
        if (!KeyboardRouter::keyNamed(rest)) {
            error = "key needs one of " + KeyboardRouter::keyNames() + ", got \"" + std::string(rest) + "\"";
            return std::nullopt;
        }
        command.text = std::string(rest);
        break;
    case Kind::Scroll:
    case Kind::Wheel: {
        double numbers[4];
        if (!parseNumbers(rest, numbers, 4, error))
            return std::nullopt;
        command.point = { numbers[0], numbers[1] };
        // Four numbers in the order x, y, dx, dy, each within kMaxDistance.
        command.delta = { numbers[2], numbers[3] };
        break;
    }
    case Kind::Settle:
    case Kind::Quit:
        if (!rest.empty()) {
            error = std::string(word) + " takes no argument";
            return std::nullopt;
        }
        break;
    }
    return command;
}

} // namespace sf

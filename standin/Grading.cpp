/*
 * Turns an item's record table into sorted bands and maps a value to a level and a 0 to 100 point
 * score by interpolating between band edges. anchors builds the band list that grade walks. The
 * rest classifies body-mass indexes and parses and formats decimal texts.
 */
#include "standin/Grading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace standin {

namespace {

// Points reached at the lower edge of each level's band.
constexpr std::array<double, 5> kLevelPoints { 40, 60, 75, 90, 100 };

struct Anchor {
    double record;
    int level;
};

// Entries without a numeric "record" text are skipped. After sorting, the i-th record gets level i
// capped at 4, so a sixth record shares level 4 with the fifth.
std::vector<Anchor> anchors(const nlohmann::json& table)
{
    std::vector<Anchor> result;
    const auto list = table.find("oil_list");
    if (list == table.end() || !list->is_array())
        return result;
    // "level" holds the band's word for the dial; the grade is the band's place from the bottom.
    for (const auto& entry : *list) {
        double record = 0;
        if (entry.is_object() && Grading::number(entry.value("record", std::string()), record))
            result.push_back({ record, 0 });
    }
    std::sort(result.begin(), result.end(), [](const Anchor& a, const Anchor& b) { return a.record < b.record; });
    for (std::size_t i = 0; i < result.size(); ++i)
        result[i].level = static_cast<int>(std::min<std::size_t>(i, 4));
    return result;
}

} // namespace

Grade Grading::grade(const nlohmann::json& table, double value)
{
    auto bands = anchors(table);
    if (bands.empty() || !std::isfinite(value))
        return {};
    // Below the first record the level is 0 and points scale from 0 at value 0 up to 40: first
    // record 10, value 5 gives 20.
    if (value < bands.front().record) {
        double first = bands.front().record;
        double points = first > 0 ? kLevelPoints[0] * std::max(value, 0.0) / first : 0;
        return { 0, static_cast<int>(std::floor(points)) };
    }
    std::size_t i = 0;
    // Finds the highest band whose record the value reaches.
    while (i + 1 < bands.size() && value >= bands[i + 1].record)
        ++i;
    double points = kLevelPoints[static_cast<std::size_t>(bands[i].level)];
    if (i + 1 < bands.size()) {
        double span = bands[i + 1].record - bands[i].record;
        double next = kLevelPoints[static_cast<std::size_t>(bands[i + 1].level)];
        // Interpolates toward the next band's points: records 10 and 20 (40 and 60 points), value
        // 15 gives 50.
        if (span > 0)
            points += (next - points) * (value - bands[i].record) / span;
    }
    // The top band keeps its own points; points are capped at 100 and rounded down.
    return { bands[i].level, static_cast<int>(std::floor(std::min(points, 100.0))) };
}

int Grading::bmiClass(double bmi)
{
    // Half-open ranges: 14.5 is class 1, 19.5 class 2, 22.5 class 3.
    if (bmi < 14.5)
        return 0;
    if (bmi < 19.5)
        return 1;
    if (bmi < 22.5)
        return 2;
    return 3;
}

std::string Grading::bmiWord(int bmiClass)
{
    static const std::array<const char*, 4> words { "偏瘦", "正常", "超重", "肥胖" };
    // Classes outside 0 to 3 take the nearest word.
    return words[static_cast<std::size_t>(std::clamp(bmiClass, 0, 3))];
}

bool Grading::number(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    double parsed = std::strtod(text.c_str(), &end);
    // strtod skips leading whitespace itself; only trailing spaces and tabs are allowed here, so
    // "1.5 " parses and "1.5kg" fails.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // strtod also reads forms such as "0x10" and "inf"; non-finite results are refused. On failure
    // value is left unchanged.
    if (end == text.c_str() || (end && *end != '\0') || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

std::string Grading::oneDecimal(double value)
{
    char text[64];
    // Rounds to one decimal, e.g. 21.46 gives "21.5".
    std::snprintf(text, sizeof text, "%0.1f", value);
    return text;
}

} // namespace standin

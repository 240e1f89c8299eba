/*
 * Maps result levels 0 to 4 to words and tag colours and tests item ids against fixed sets;
 * applyLevel combines the lookups to fill a tag.
 */
#include "growth/ReportRows/GradeTable.h"

#include <array>

#include "ui/controls/UILabel.h"

namespace {

// The two top levels share a word and colour; body-mass level 4 has the empty word.
constexpr std::array<const char*, GradeTable::levelCount> kGradeWords { "不及格", "及格", "良好", "优秀", "优秀" };
constexpr std::array<const char*, GradeTable::levelCount> kBodyMassWords { "偏瘦", "正常", "超重", "肥胖", "" };
constexpr std::array<std::array<int, 3>, GradeTable::levelCount> kTagColors { {
    { 255, 179, 173 },
    { 254, 218, 142 },
    { 141, 229, 168 },
    { 131, 188, 241 },
    { 131, 188, 241 },
} };

// Ids are matched as exact texts, so "02" is not "2".
constexpr std::array<std::string_view, 4> kUngradedItems { "7", "2", "14", "1" };
constexpr std::array<std::string_view, 3> kTimeItems { "9", "12", "13" };

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& set, std::string_view id)
{
    for (auto member : set)
        if (member == id)
            return true;
    return false;
}

} // namespace

std::string GradeTable::gradeWord(int level)
{
    // isValidLevel casts to unsigned, so -1 becomes huge and fails like 5.
    return isValidLevel(level) ? kGradeWords[static_cast<std::size_t>(level)] : "";
}

std::string GradeTable::bodyMassWord(int level)
{
    return isValidLevel(level) ? kBodyMassWords[static_cast<std::size_t>(level)] : "";
}

sf::UIColor GradeTable::tagColor(int level)
{
    if (!isValidLevel(level))
        return sf::UIColor::redColor();
    const auto& rgb = kTagColors[static_cast<std::size_t>(level)];
    // Channels in 0 to 255 scale to 0 to 1, e.g. 255 gives 1.0.
    return sf::UIColor(rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0, 1);
}

long long GradeTable::levelOf(const sf::Value& level)
{
    return level.intValue();
}

bool GradeTable::applyLevel(sf::UILabel& tag, const sf::Value& level, bool bodyMassWords)
{
    const long long index = levelOf(level);
    if (!isValidLevel(index))
        return false;
    // The narrowing to int happens only after the range check, so it cannot change the value.
    const int valid = static_cast<int>(index);
    tag.setText(bodyMassWords ? bodyMassWord(valid) : gradeWord(valid));
    tag.setBackgroundColor(tagColor(valid));
    return true;
}

bool GradeTable::isUngradedItem(std::string_view itemId)
{
    return contains(kUngradedItems, itemId);
}

bool GradeTable::isTimeItem(std::string_view itemId)
{
    return contains(kTimeItems, itemId);
}

#pragma once

#include <string>
#include <string_view>

#include "foundation/Value.h"
#include "ui/graphics/UIColor.h"

namespace sf {
class UILabel;
}

// The grade table of results: the word and tag colour of each level 0 to 4, the body-mass words,
// and the item-id sets that decide how a result row is shown.
class GradeTable {
public:
    GradeTable() = delete;

    static constexpr int levelCount = 5;

    // Words of a valid level (0 to 4); the empty text for any other.
    static std::string gradeWord(int level);
    static std::string bodyMassWord(int level);
    static sf::UIColor tagColor(int level);

    // A result's "level" member read as an integer: missing or empty reads as 0.
    static long long levelOf(const sf::Value& level);
    static bool isValidLevel(long long level) { return static_cast<unsigned long long>(level) < levelCount; }

    // Sets the tag's word and background for a valid level; any other level, a negative one
    // included, leaves the tag as the row cell made it ("不及格" on pure red). True when applied.
    static bool applyLevel(sf::UILabel& tag, const sf::Value& level, bool bodyMassWords = false);

    // Ids are texts; membership is text equality.
    static bool isUngradedItem(std::string_view itemId);
    static bool isTimeItem(std::string_view itemId);
    // The item whose integer value is -1 takes the body-mass words.
    static bool isBodyMassItem(const sf::Value& itemId) { return itemId.intValue() == -1 && !itemId.isNone(); }
};

#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

struct Grade {
    int level { -1 }; // -1: the item carries no grade
    int points { 0 }; // 0 to 100
};

// Grades one value against an item's table ("oil_list" entries of ascending "record"; the
// band from the i-th record upwards is level i, at most 4). Below the first record is level 0.
class Grading {
public:
    static Grade grade(const nlohmann::json& table, double value);
    // Body-mass class 0 to 3 (thin, normal, overweight, obese) of a body-mass index.
    static int bmiClass(double bmi);
    static std::string bmiWord(int bmiClass);
    // Parses a decimal text; nothing usable gives false.
    static bool number(const std::string& text, double& value);
    static std::string oneDecimal(double value);
};

} // namespace standin

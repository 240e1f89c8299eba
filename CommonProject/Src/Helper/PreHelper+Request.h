#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "foundation/Value.h"

// PreHelper holds the class operations that screens of every area share, one header per concern
// (PreHelper+Text.h, +Files.h, +Views.h, +Forms.h; the parameter block is the request layer's,
// in network/PreHelper+ParameterBlock.h). No instances, no state.
// This part: what requests and replies need besides the parameter block.
namespace PreHelper {

std::string encodeStringUsingMd5(const std::string& text);
std::optional<std::string> getUUID();

// Today's date: 0 year-month, 1 year-month-day, 2 with hours and minutes, 3 with seconds;
// the empty text for any other form.
std::string getCurrentDateWithType(int type);
std::string getCurrentDateWithType(int type, std::time_t at);

// Cleaning: containers rebuilt as new mutable ones, null as "", numbers as decimal text.
sf::Value convertNullObject(const sf::Value& value);
sf::Value convertNullDictionary(const sf::Value& dictionary);
sf::Value convertNullArray(const sf::Value& array);

} // namespace PreHelper

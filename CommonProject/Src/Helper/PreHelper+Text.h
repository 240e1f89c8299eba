#pragma once

#include <string>

#include "foundation/Value.h"

// Texts and values.
namespace PreHelper {

bool isBlankString(const sf::Value& value);
std::string handerData(const sf::Value& seconds);
std::string notRounding(float price, int position);
sf::Value getSexDic();
// False when the cleared store could not be put on disk: the old keys return at the next start.
bool clearUserDefaults();
std::string dictionaryToJson(const sf::Value& dictionary);
sf::Value dictionaryWithJsonString(const sf::Value& text);

} // namespace PreHelper

#pragma once

#include <string>

#include "foundation/Value.h"

// Files in the documents directory, each an archive holding one object under its own name.
namespace PreHelper {

void ChangeDicToDateAndSave(const sf::Value& object, const std::string& fileName);
sf::Value readDataFromFileNamed(const std::string& fileName);
sf::Value ReadDocmentsTempFile(const std::string& fileName);
bool hasFileNamed(const std::string& fileName);

} // namespace PreHelper

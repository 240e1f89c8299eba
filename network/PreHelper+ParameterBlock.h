#pragma once

#include <string>

#include "foundation/Value.h"
#include "network/BaseDataModel.h"

// PreHelper's parameter block, merge and digest: the part of the shared class operations that
// needs the request layer's model.
namespace PreHelper {

BaseDataModel getAppBaseData();
// Works on the caller's dictionary in place (a new one when none is given) and returns
// a new cleaned copy: the merged parameters plus "digest".
sf::Value addParametersFromBaseModel(const BaseDataModel& model, sf::Value parameters);
std::string get_digest(const sf::Value& keys, const sf::Value& values);

} // namespace PreHelper

#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace standin {

// The reply envelope, {"header": {"code", "msg"}, "data": {...}}, written as text straight
// from the command's answer.
namespace Envelope {

std::string accepted(const nlohmann::json& data);
// A refusal by the checks: the header code and message, and an empty "data".
std::string refusal(int code, const std::string& msg);

} // namespace Envelope

} // namespace standin

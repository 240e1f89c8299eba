/*
 * Writes the reply envelope by string concatenation, so the header always precedes "data" in a
 * fixed member order.
 */
#include "standin/Envelope.h"

namespace standin::Envelope {

std::string accepted(const nlohmann::json& data)
{
    std::string text = R"({"header":{"code":200,"msg":""},"data":)";
    text += data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '}';
    return text;
}

std::string refusal(int code, const std::string& msg)
{
    // The message goes through a JSON string dump so quotes and control characters are escaped.
    return R"({"header":{"code":)" + std::to_string(code) + R"(,"msg":)"
        + nlohmann::json(msg).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + R"(},"data":{}})";
}

} // namespace standin::Envelope

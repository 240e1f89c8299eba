#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/Value.h"

// The parameters of the requests of one command among those the stand-in received, oldest first.
inline std::vector<nlohmann::json> requestsNamed(const nlohmann::json& requests, const std::string& command)
{
    std::vector<nlohmann::json> found;
    for (const auto& request : requests)
        if (request.value("command", "") == command)
            found.push_back(request["params"]);
    return found;
}

// The same, as values.
inline std::vector<sf::Value> requestValuesNamed(const nlohmann::json& requests, const std::string& command)
{
    std::vector<sf::Value> found;
    for (const auto& params : requestsNamed(requests, command))
        found.push_back(sf::Value::parseJson(params.dump()));
    return found;
}

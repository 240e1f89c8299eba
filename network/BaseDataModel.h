#pragma once

#include <optional>
#include <string>

#include "foundation/Value.h"

// The client parameter block that every request carries. A property without a value is
// not sent at all.
struct BaseDataModel {
    std::optional<std::string> clientVersion;
    std::optional<std::string> clientSource;
    std::optional<std::string> digest;
    std::optional<std::string> apiVersion;
    std::optional<std::string> token;
    std::optional<std::string> deviceToken;
    std::optional<std::string> sid;
    std::optional<std::string> t;
    std::optional<std::string> channelNum;
    std::optional<std::string> longitude;
    std::optional<std::string> latitude;
    std::optional<std::string> screen_width;
    std::optional<std::string> screen_height;
    std::optional<std::string> uid;
    std::optional<std::string> student_id;

    // The filled properties under their own names.
    sf::Value toDictionary() const;
    // Calls `visit(name, text)` for each filled property, in declared order.
    template <typename Visit>
    void forEachFilled(Visit&& visit) const;
};

template <typename Visit>
void BaseDataModel::forEachFilled(Visit&& visit) const
{
    const std::pair<const char*, const std::optional<std::string>*> properties[] = {
        { "clientVersion", &clientVersion },
        { "clientSource", &clientSource },
        { "digest", &digest },
        { "apiVersion", &apiVersion },
        { "token", &token },
        { "deviceToken", &deviceToken },
        { "sid", &sid },
        { "t", &t },
        { "channelNum", &channelNum },
        { "longitude", &longitude },
        { "latitude", &latitude },
        { "screen_width", &screen_width },
        { "screen_height", &screen_height },
        { "uid", &uid },
        { "student_id", &student_id },
    };
    for (const auto& [name, value] : properties) {
        if (*value)
            visit(name, **value);
    }
}

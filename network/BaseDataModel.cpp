#include "network/BaseDataModel.h"

sf::Value BaseDataModel::toDictionary() const
{
    const std::pair<const char*, const std::optional<std::string>*> properties[] = {
        { "clientVersion", &clientVersion }, { "clientSource", &clientSource }, { "digest", &digest },
        { "apiVersion", &apiVersion }, { "token", &token }, { "deviceToken", &deviceToken }, { "sid", &sid },
        { "t", &t }, { "channelNum", &channelNum }, { "longitude", &longitude }, { "latitude", &latitude },
        { "screen_width", &screen_width }, { "screen_height", &screen_height }, { "uid", &uid },
        { "student_id", &student_id },
    };
    sf::Value dict = sf::Value::dictionary();
    for (const auto& [name, value] : properties) {
        if (*value)
            dict.set(name, **value);
    }
    return dict;
}

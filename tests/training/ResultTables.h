#pragma once

#include <string>
#include <vector>

#include "foundation/Value.h"

// "get_oil_table" results as the service sends them, for the value model and the dial tests.
namespace result_tables {

inline sf::Value scaleTable(const std::vector<const char*>& scale, const char* delta = "1")
{
    sf::Value array = sf::Value::array();
    for (const char* entry : scale)
        array.append(entry);
    return sf::Value::dictionary({ { "delta", delta }, { "color", "43d8de" }, { "scale", array } });
}

struct Band {
    const char* record;
    const char* share;
    const char* delta = "1";
};

// One "oil_list" entry per band, coloured and named in turn.
inline sf::Value gradedTable(const std::vector<Band>& bands, const char* delta = "1")
{
    static const char* const colours[] = { "ff7e78", "fccc5e", "6de58e", "55b7f6" };
    sf::Value list = sf::Value::array();
    for (std::size_t i = 0; i < bands.size(); ++i)
        list.append(sf::Value::dictionary({ { "color", colours[i % 4] },
            { "level", "L" + std::to_string(i) },
            { "record", bands[i].record },
            { "angle", bands[i].share },
            { "delta", bands[i].delta } }));
    return sf::Value::dictionary({ { "delta", delta }, { "oil_list", list } });
}

// Records 60, 75, 90 over 20, 30 and 50 percent of the sweep.
inline sf::Value threeBands(const char* delta = "1")
{
    return gradedTable({ { "60", "20", "1" }, { "75", "30", "2" }, { "90", "50", "5" } }, delta);
}

} // namespace result_tables

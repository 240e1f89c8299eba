/*
 * Builds a dictionary holding only the filled properties, under their names.
 */
#include "network/BaseDataModel.h"

sf::Value BaseDataModel::toDictionary() const
{
    sf::Value dict = sf::Value::dictionary();
    forEachFilled([&](const char* name, const std::string& text) { dict.set(name, text); });
    return dict;
}

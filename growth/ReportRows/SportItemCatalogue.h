#pragma once

#include <string>

#include "foundation/Value.h"

// Lookups in the cached sport-item catalogue (the "get_sport_item_resource" file, whose
// "resource" array lists the items). The file is read anew on every call.
class SportItemCatalogue {
public:
    SportItemCatalogue() = delete;

    // The first or the last entry whose "item_id" equals the id, as a new dictionary; none when
    // there is no such entry (or no catalogue).
    static sf::Value firstItem(const std::string& itemId);
    static sf::Value lastItem(const std::string& itemId);
};

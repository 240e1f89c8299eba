/*
 * Looks up a sport item by id in the catalogue file's "resource" array, scanning entries in order
 * and skipping anything that is not a dictionary.
 */
#include "growth/ReportRows/SportItemCatalogue.h"

#include "CommonProject/Src/Helper/PreHelper+Files.h"

namespace {

sf::Value findItem(const std::string& itemId, bool last)
{
    const sf::Value resource = PreHelper::readDataFromFileNamed("get_sport_item_resource")["resource"];
    if (!resource.isArray())
        return {};
    sf::Value found;
    for (std::size_t i = 0; i < resource.count(); ++i) {
        const sf::Value entry = resource.at(i);
        if (!entry.isDictionary() || entry["item_id"].description() != itemId)
            continue;
        // When the last match is wanted the scan goes on, so each later match replaces the earlier
        // one.
        found = entry;
        if (!last)
            break;
    }
    return found.isDictionary() ? found.shallowCopy() : sf::Value();
}

} // namespace

sf::Value SportItemCatalogue::firstItem(const std::string& itemId)
{
    return findItem(itemId, false);
}

sf::Value SportItemCatalogue::lastItem(const std::string& itemId)
{
    return findItem(itemId, true);
}

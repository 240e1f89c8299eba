/*
 * Fetches web map tiles over HTTP and keeps them in memory. Entries live in a map keyed by tile,
 * with a recency list whose nodes each entry points to. request adds a Loading entry at the front,
 * evicts from the back past kCapacity and sends a GET; the reply is size-checked and decoded on
 * the image queue. arrived then records Loaded or Missing, but only if the entry still exists and
 * the generation still matches, and calls tileArrived. image() moves a tile to the front of the
 * list, and clear() empties everything and bumps the generation.
 */
#include "ui/map/MapTileCache.h"

#include "foundation/HttpClient.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/UIImage.h"

namespace sf {

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
    // The search resumes after the inserted text, so a replacement that itself contains the
    // placeholder cannot loop.
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// A tile is at most 1024 pixels square; a reply declaring more is missing, never decoded.
constexpr ImageLimits kTileLimits { 1024.0 * 1024, 1024 };

} // namespace

std::string mapTileAddress(const std::string& pattern, const MapTileKey& key)
{
    std::string address = pattern;
    replaceAll(address, "{z}", std::to_string(key.z));
    replaceAll(address, "{x}", std::to_string(key.x));
    replaceAll(address, "{y}", std::to_string(key.y));
    return address;
}

MapTileCache::State MapTileCache::state(const MapTileKey& key) const
{
    auto found = m_tiles.find(key);
    return found == m_tiles.end() ? State::Absent : found->second.state;
}

std::shared_ptr<UIImage> MapTileCache::image(const MapTileKey& key)
{
    auto found = m_tiles.find(key);
    if (found == m_tiles.end() || found->second.state != State::Loaded)
        return nullptr;
    touch(found->second);
    return found->second.image;
}

void MapTileCache::request(const MapTileKey& key)
{
    // An entry in any state, Missing included, blocks a new fetch; with an empty pattern nothing
    // is requested.
    if (m_tiles.contains(key) || pattern.empty())
        return;
    m_uses.push_front(key);
    m_tiles[key] = Entry { State::Loading, nullptr, m_uses.begin() };
    // The new key is at the front, so it is never the one evicted; an evicted tile that was still
    // loading later finds no entry in arrived.
    while (m_tiles.size() > kCapacity) {
        m_tiles.erase(m_uses.back());
        m_uses.pop_back();
    }

    HttpRequest request;
    request.method = "GET";
    request.url = mapTileAddress(pattern, key);
    HttpClient::shared().send(std::move(request),
        [weak = weak_from_this(), key, generation = m_generation](const HttpResponse& response) {
            if (weak.expired())
                return;
            // Transport errors, non-200 replies and oversized images all end as Missing through
            // arrived with a null image.
            if (response.errorCode != 0 || response.status != 200 || !imageBytesWithinLimits(response.body, kTileLimits)) {
                if (auto self = weak.lock())
                    self->arrived(key, generation, nullptr);
                return;
            }
            // Decoded on the image queue; the map draws the tiles it has until this one lands.
            auto hold = HttpClient::shared().holdOpen();
            ImageDecodeQueue::shared().decode(response.body, kTileLimits, [weak, key, generation, hold](std::shared_ptr<UIImage> image) {
                if (auto self = weak.lock())
                    self->arrived(key, generation, std::move(image));
            });
        });
}

void MapTileCache::arrived(const MapTileKey& key, std::uint64_t generation, std::shared_ptr<UIImage> image)
{
    auto found = m_tiles.find(key);
    // An evicted tile is not stored again: it is off screen by now or will be asked for anew.
    if (generation != m_generation || found == m_tiles.end())
        return;
    // A null image from the decoder also ends as Missing.
    found->second.state = image ? State::Loaded : State::Missing;
    found->second.image = std::move(image);
    if (tileArrived)
        tileArrived(key);
}

void MapTileCache::touch(Entry& entry)
{
    // Splicing moves the node to the front without invalidating iterators, so every entry's use
    // iterator stays valid.
    m_uses.splice(m_uses.begin(), m_uses, entry.use);
}

void MapTileCache::clear()
{
    m_tiles.clear();
    m_uses.clear();
    ++m_generation;
}

} // namespace sf

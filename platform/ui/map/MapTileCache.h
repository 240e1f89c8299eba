#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace sf {

class UIImage;

// One square of a web map: zoom z, column x, row y (rows from the north).
struct MapTileKey {
    int z { 0 };
    long long x { 0 };
    long long y { 0 };
    auto operator<=>(const MapTileKey&) const = default;
};

// Fills "{z}", "{x}" and "{y}" of a tile address template.
std::string mapTileAddress(const std::string& pattern, const MapTileKey& key);

// Tiles fetched over HTTP and kept in memory, the least recently used dropped past a cap. A
// tile whose fetch failed stays missing (the map draws a grid there) until the cache is cleared.
class MapTileCache : public std::enable_shared_from_this<MapTileCache> {
public:
    enum class State { Absent,
        Loading,
        Loaded,
        Missing };
    static constexpr std::size_t kCapacity = 256;

    std::string pattern;
    // Runs on the main thread after a fetch ends, loaded or not.
    std::function<void(const MapTileKey&)> tileArrived;

    State state(const MapTileKey& key) const;
    // The tile's image when loaded (and marks it used), else null.
    std::shared_ptr<UIImage> image(const MapTileKey& key);
    // Starts a fetch unless the tile is loaded, loading or missing.
    void request(const MapTileKey& key);
    void clear();
    std::size_t count() const { return m_tiles.size(); }

private:
    struct Entry {
        State state { State::Loading };
        std::shared_ptr<UIImage> image;
        std::list<MapTileKey>::iterator use;
    };
    void arrived(const MapTileKey& key, std::uint64_t generation, std::shared_ptr<UIImage> image);
    void touch(Entry& entry);

    std::map<MapTileKey, Entry> m_tiles;
    std::list<MapTileKey> m_uses; // most recent first
    // Replies to fetches made before the last clear() are dropped.
    std::uint64_t m_generation { 0 };
};

} // namespace sf

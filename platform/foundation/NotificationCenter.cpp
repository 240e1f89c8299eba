/*
 * Keeps a flat list of entries, each with an identity pointer, a weak owner, a name and a wrapped
 * handler. post drops entries whose owner is gone, copies the handlers matching the name and calls
 * them in registration order.
 */
#include "foundation/NotificationCenter.h"

#include <algorithm>

namespace sf {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::add(const void* identity, std::weak_ptr<void> owner, std::string name,
    std::function<void(const Notification&)> handler)
{
    m_entries.push_back({ identity, std::move(owner), std::move(name), std::move(handler) });
}

void NotificationCenter::post(const std::string& name, Value userInfo)
{
    // Expired entries are removed only here.
    std::erase_if(m_entries, [](const Entry& entry) { return entry.owner.expired(); });
    // Handlers may add or remove observers, so deliver from a snapshot.
    std::vector<std::pair<std::weak_ptr<void>, std::function<void(const Notification&)>>> targets;
    for (const auto& entry : m_entries) {
        if (entry.name == name)
            targets.emplace_back(entry.owner, entry.handler);
    }
    Notification note { name, std::move(userInfo) };
    for (auto& [owner, handler] : targets) {
        // The handler re-checks its own observer; this keeps it alive for the call.
        if (auto alive = owner.lock())
            handler(note);
    }
}

void NotificationCenter::removeObserver(const void* observer)
{
    // Removes every entry registered under that pointer, whatever its name.
    std::erase_if(m_entries, [observer](const Entry& entry) { return entry.identity == observer; });
}

std::size_t NotificationCenter::observerCount(const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        // Leaves out entries whose owner is gone, even before the next post prunes them.
        return entry.name == name && !entry.owner.expired();
    }));
}

} // namespace sf

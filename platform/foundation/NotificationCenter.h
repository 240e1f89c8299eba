#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Value.h"

namespace sf {

struct Notification {
    std::string name;
    Value userInfo;
};

// Named notifications delivered synchronously on the posting (main) thread. Observers are
// held weakly: an observer stays registered for its whole life and, once released,
// receives nothing.
class NotificationCenter {
public:
    static NotificationCenter& defaultCenter();

    template <typename T>
    void addObserver(const std::shared_ptr<T>& observer, std::string name,
        std::function<void(T&, const Notification&)> handler)
    {
        std::weak_ptr<T> weak = observer;
        add(observer.get(), std::weak_ptr<void>(observer), std::move(name),
            [weak, handler = std::move(handler)](const Notification& note) {
                if (auto strong = weak.lock())
                    handler(*strong, note);
            });
    }

    void post(const std::string& name, Value userInfo = {});
    void removeObserver(const void* observer);
    std::size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        const void* identity;
        std::weak_ptr<void> owner;
        std::string name;
        std::function<void(const Notification&)> handler;
    };
    void add(const void* identity, std::weak_ptr<void> owner, std::string name,
        std::function<void(const Notification&)> handler);

    std::vector<Entry> m_entries;
};

} // namespace sf

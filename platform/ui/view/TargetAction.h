#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace sf {

// A list of (target, action) pairs fired with a sender. The target is held weakly: once it
// is released its actions are skipped and dropped. The target must already be owned by a
// shared_ptr when the pair is added. Plain functions may be added as well.
template <typename Sender>
class TargetActionList {
public:
    // action: void (C::*)() or void (C::*)(S*) with S a Sender type or one derived from it.
    template <typename T, typename Method>
    void add(T* target, Method method, unsigned events = ~0u)
    {
        Entry entry;
        entry.events = events;
        entry.target = target;
        entry.owner = target->weak_from_this();
        entry.call = [target, method](Sender& sender) { invoke(target, method, sender); };
        m_entries.push_back(std::move(entry));
    }
    template <typename T, typename Method>
    void add(const std::shared_ptr<T>& target, Method method, unsigned events = ~0u)
    {
        add(target.get(), method, events);
    }
    void add(std::function<void(Sender&)> function, unsigned events = ~0u)
    {
        Entry entry;
        entry.events = events;
        entry.plain = true;
        entry.call = std::move(function);
        m_entries.push_back(std::move(entry));
    }
    // Removes the pairs of a target (all of them when target is null) for the given events.
    void remove(const void* target, unsigned events = ~0u)
    {
        std::erase_if(m_entries, [&](Entry& e) {
            if (target && e.target != target)
                return false;
            e.events &= ~events;
            return e.events == 0;
        });
    }

    // Calls every live pair registered for any of the events, in the order added.
    void send(Sender& sender, unsigned events)
    {
        auto entries = m_entries; // actions may add or remove pairs
        for (auto& entry : entries) {
            if (!(entry.events & events))
                continue;
            if (entry.plain) {
                entry.call(sender);
                continue;
            }
            if (auto alive = entry.owner.lock())
                entry.call(sender);
        }
        std::erase_if(m_entries, [](const Entry& e) { return !e.plain && e.owner.expired(); });
    }

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    bool hasTarget(const void* target) const
    {
        for (auto& e : m_entries)
            if (e.target == target)
                return true;
        return false;
    }

private:
    struct Entry {
        unsigned events { 0 };
        const void* target { nullptr };
        std::weak_ptr<const void> owner;
        bool plain { false };
        std::function<void(Sender&)> call;
    };

    template <typename T, typename C>
    static void invoke(T* target, void (C::*method)(), Sender&)
    {
        (static_cast<C*>(target)->*method)();
    }
    template <typename T, typename C, typename S>
    static void invoke(T* target, void (C::*method)(S*), Sender& sender)
    {
        if constexpr (std::is_base_of_v<S, Sender> || std::is_same_v<S, Sender>) {
            (static_cast<C*>(target)->*method)(&sender);
        } else {
            if (auto* typed = dynamic_cast<S*>(&sender))
                (static_cast<C*>(target)->*method)(typed);
        }
    }

    std::vector<Entry> m_entries;
};

} // namespace sf

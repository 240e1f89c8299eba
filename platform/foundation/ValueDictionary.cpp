/*
 * Implements the sorted-vector dictionary. Every lookup goes through lower_bound, a binary search
 * by key with keyBefore, and find, operator[], insert_or_assign, emplace_hint and erase all build
 * on it. fromUnordered sorts stably and then collapses runs of equal keys, keeping the last. merge
 * uses fromUnordered to put incoming entries in the same form, then joins them with the present
 * ones in one linear pass. Every member relies on m_entries staying sorted with unique keys.
 */
#include "foundation/Value.h"

#include <algorithm>

namespace sf {

namespace {

// Compares an entry with a bare key by bytes, in the same order entryBefore gives two entries, so
// std::lower_bound can search without building a pair.
bool keyBefore(const Dictionary::value_type& entry, std::string_view key)
{
    return std::string_view(entry.first) < key;
}

bool entryBefore(const Dictionary::value_type& a, const Dictionary::value_type& b)
{
    return a.first < b.first;
}

} // namespace

Dictionary Dictionary::fromUnordered(std::vector<value_type> entries)
{
    // Input that is already in order skips sorting; the duplicate pass below still runs.
    if (!std::is_sorted(entries.begin(), entries.end(), entryBefore)) {
        if (entries.size() <= 16) {
            // Few members: insertion sort, stable and without the buffer stable_sort takes.
            for (std::size_t i = 1; i < entries.size(); ++i) {
                // Swaps only on a strictly smaller key, so equal keys keep their input order; the
                // pass below relies on that to keep the last of them.
                for (std::size_t j = i; j > 0 && entries[j].first < entries[j - 1].first; --j)
                    std::swap(entries[j], entries[j - 1]);
            }
        } else {
            // stable_sort keeps equal keys in input order too.
            std::stable_sort(entries.begin(), entries.end(), entryBefore);
        }
    }
    // Of equal keys, the one read last wins.
    auto kept = entries.begin();
    // kept is one past the last entry written. For example, a:1 b:2 b:3 c:4 becomes a:1 b:3 c:4,
    // because the second b overwrites the first.
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (kept != entries.begin() && std::prev(kept)->first == it->first)
            *std::prev(kept) = std::move(*it);
        else if (kept != it)
            *kept++ = std::move(*it);
        else
            ++kept;
    }
    // Drops the moved-from tail that compaction left behind.
    entries.erase(kept, entries.end());
    Dictionary dictionary;
    dictionary.m_entries = std::move(entries);
    return dictionary;
}

void Dictionary::merge(std::vector<value_type> entries)
{
    if (entries.empty())
        return;
    Dictionary incoming = fromUnordered(std::move(entries));
    std::vector<value_type> merged;
    // An upper bound on the result; duplicates only make it smaller.
    merged.reserve(m_entries.size() + incoming.size() + 1);
    auto mine = m_entries.begin();
    auto theirs = incoming.m_entries.begin();
    while (mine != m_entries.end() || theirs != incoming.m_entries.end()) {
        // Takes our entry when the incoming ones are used up or our key sorts strictly first.
        if (theirs == incoming.m_entries.end() || (mine != m_entries.end() && mine->first < theirs->first)) {
            merged.push_back(std::move(*mine++));
        } else {
            // On equal keys ours is skipped, so the incoming value wins. For example, {a:1, c:3}
            // merged with {b:2, c:9} gives a:1 b:2 c:9.
            if (mine != m_entries.end() && mine->first == theirs->first)
                ++mine;
            merged.push_back(std::move(*theirs++));
        }
    }
    // The whole vector is replaced, so every earlier iterator and reference is invalid.
    m_entries = std::move(merged);
}

Dictionary::iterator Dictionary::lower_bound(std::string_view key)
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

Dictionary::const_iterator Dictionary::lower_bound(std::string_view key) const
{
    return std::lower_bound(m_entries.begin(), m_entries.end(), key, keyBefore);
}

Dictionary::iterator Dictionary::find(std::string_view key)
{
    auto it = lower_bound(key);
    // lower_bound gives the first key not less than the one sought; it is a hit only if it is
    // equal.
    return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

Dictionary::const_iterator Dictionary::find(std::string_view key) const
{
    auto it = lower_bound(key);
    return it != m_entries.end() && it->first == key ? it : m_entries.end();
}

Value& Dictionary::operator[](std::string_view key)
{
    auto it = lower_bound(key);
    // A missing key gets a none Value at its sorted place; the insert can invalidate references
    // from earlier calls.
    if (it == m_entries.end() || it->first != key)
        it = m_entries.emplace(it, std::string(key), Value());
    return it->second;
}

std::pair<Dictionary::iterator, bool> Dictionary::insert_or_assign(std::string key, Value value)
{
    auto it = lower_bound(key);
    if (it != m_entries.end() && it->first == key) {
        it->second = std::move(value);
        return { it, false };
    }
    return { m_entries.emplace(it, std::move(key), std::move(value)), true };
}

// The hint is ignored; a key greater than the last one is appended without a search.
Dictionary::iterator Dictionary::emplace_hint(const_iterator, std::string key, Value value)
{
    if (m_entries.empty() || m_entries.back().first < key) {
        m_entries.emplace_back(std::move(key), std::move(value));
        return std::prev(m_entries.end());
    }
    auto it = lower_bound(key);
    // As with std::map, an existing key is returned with its value left unchanged.
    if (it != m_entries.end() && it->first == key)
        return it;
    return m_entries.emplace(it, std::move(key), std::move(value));
}

std::size_t Dictionary::erase(std::string_view key)
{
    auto it = find(key);
    if (it == m_entries.end())
        return 0;
    m_entries.erase(it);
    return 1;
}

bool Dictionary::operator==(const Dictionary& other) const
{
    // Both sides are sorted with unique keys, so comparing in order compares contents whatever
    // order they were inserted in.
    return m_entries == other.m_entries;
}

} // namespace sf

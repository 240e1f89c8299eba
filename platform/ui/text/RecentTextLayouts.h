#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

#include "ui/text/TextLayout.h"

namespace sf {

// The layouts most recently built for any text view, so that rows scrolling back into view, and
// views showing the same text in the same box, share one shaping instead of redoing it.
class RecentTextLayouts {
public:
    static constexpr std::size_t capacity = 256;

    static RecentTextLayouts& shared();
    std::shared_ptr<const TextLayout> layout(const AttributedString& text, const TextStyle& style, CGFloat width,
        CGFloat maxHeight);
    std::size_t size() const { return m_order.size(); }

private:
    struct Key {
        AttributedString text;
        TextStyle style;
        CGFloat width { 0 };
        CGFloat maxHeight { 0 };
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    using Entry = std::pair<Key, std::shared_ptr<const TextLayout>>;

    // Most recently used first.
    std::list<Entry> m_order;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index;
};

} // namespace sf

/*
 * Caches shaped text layouts in one process-wide store, keyed by text, style and box size, and
 * keeps only the most recently used ones. A list holds entries newest first, and a hash map points
 * into that list, so lookups and moves to the front avoid scanning.
 */
#include "ui/text/RecentTextLayouts.h"

#include <cmath>
#include <functional>
#include <string>

namespace sf {

RecentTextLayouts& RecentTextLayouts::shared()
{
    // One function-local instance, built on first use.
    static RecentTextLayouts layouts;
    return layouts;
}

std::size_t RecentTextLayouts::KeyHash::operator()(const Key& key) const
{
    // Only the text, the width, the maximum height and the font size feed the hash; keys differing
    // in runs or other style fields share buckets and are told apart by operator==.
    std::size_t h = std::hash<std::string>()(key.text.string());
    for (CGFloat v : { key.width, key.maxHeight, key.style.font.pointSize() })
        h = h * 31 + std::hash<CGFloat>()(v);
    return h;
}

std::shared_ptr<const TextLayout> RecentTextLayouts::layout(const AttributedString& text, const TextStyle& style,
    CGFloat width, CGFloat maxHeight)
{
    // A NaN box equals nothing, not even itself, so it could never be found again.
    if (std::isnan(width) || std::isnan(maxHeight))
        return std::make_shared<const TextLayout>(text, style, width, maxHeight);
    Key key { text, style, width, maxHeight };
    if (auto it = m_index.find(key); it != m_index.end()) {
        // splice moves the hit to the front without invalidating the iterator stored in the map.
        m_order.splice(m_order.begin(), m_order, it->second);
        return it->second->second;
    }
    auto layout = std::make_shared<const TextLayout>(text, style, width, maxHeight);
    m_order.emplace_front(key, layout);
    m_index.emplace(std::move(key), m_order.begin());
    // Inserting the 257th distinct key evicts the least recently used entry at the back.
    if (m_order.size() > capacity) {
        m_index.erase(m_order.back().first);
        m_order.pop_back();
    }
    return layout;
}

} // namespace sf

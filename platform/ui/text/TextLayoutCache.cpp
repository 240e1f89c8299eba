/*
 * Keeps the two most recently used layouts and returns a stored one only when text, style, width
 * and maxHeight all match. Otherwise it fetches one from the shared RecentTextLayouts into the
 * older slot.
 */
#include "ui/text/TextLayoutCache.h"

#include "ui/text/RecentTextLayouts.h"

#include <utility>

namespace sf {

const TextLayout& TextLayoutCache::layout(const AttributedString& text, const TextStyle& style, CGFloat width, CGFloat maxHeight)
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        // An entry that was never filled has no layout, so default values can never produce a hit.
        if (entry.layout && entry.width == width && entry.maxHeight == maxHeight && entry.style == style
            && entry.text == text) {
            // Most recent first, so the other box's layout is the one replaced next.
            if (i > 0)
                std::swap(m_entries[0], m_entries[i]);
            return *m_entries[0].layout;
        }
    }
    // On a miss, slots [A, B] become [B, A], and slot 0 then takes the new C to give [C, A]. A
    // returned layout therefore stays held here through one further miss.
    std::swap(m_entries[0], m_entries[1]);
    Entry& entry = m_entries[0];
    entry.text = text;
    entry.style = style;
    entry.width = width;
    entry.maxHeight = maxHeight;
    entry.layout = RecentTextLayouts::shared().layout(text, style, width, maxHeight);
    ++m_builds;
    return *entry.layout;
}

} // namespace sf

#pragma once

#include <array>
#include <memory>

#include "ui/text/TextLayout.h"

namespace sf {

// The last few layouts a text view asked for. A layout is looked up once and again only when its
// text, style or box changes, so measuring and drawing the same text share one Pango layout.
class TextLayoutCache {
public:
    const TextLayout& layout(const AttributedString& text, const TextStyle& style, CGFloat width, CGFloat maxHeight = 0);
    // How many layouts were looked up anew (built, or shared from recent ones); for tests and benchmarks.
    int builds() const { return m_builds; }

private:
    struct Entry {
        AttributedString text;
        TextStyle style;
        CGFloat width { 0 };
        CGFloat maxHeight { 0 };
        std::shared_ptr<const TextLayout> layout;
    };
    // Measuring (unwrapped) and drawing (in the bounds) usually need two different boxes.
    std::array<Entry, 2> m_entries;
    int m_builds { 0 };
};

} // namespace sf

#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sf {

// Keeps a page within what the web view lays out in reasonable time and stack: the first
// maxBytes of it, elements nested at most maxDepth deep (deeper tags are dropped, their text
// kept) and at most maxElements start tags (the page ends there). Works on the raw text
// before parsing, so a hostile page never reaches the parser whole.
// Tables cost more: laying one out measures its cells again for every table around it, so
// tables nest at most maxTableDepth deep (deeper ones are dropped like deep tags) and an
// element inside k tables counts tableCostGrowth^k against maxTableCost (the page ends there).
struct HtmlLimits {
    std::size_t maxBytes { 2 * 1024 * 1024 };
    int maxDepth { 128 };
    std::size_t maxElements { 20000 };
    int maxTableDepth { 8 };
    double tableCostGrowth { 2 };
    double maxTableCost { 25000 };

    std::string apply(std::string_view html) const;
};

// Replaces bytes that are not UTF-8 with U+FFFD.
std::string validUtf8(std::string_view text);

} // namespace sf

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ui/graphics/UIColor.h"
#include "ui/text/UIFont.h"

namespace sf {

// A range of characters (Unicode code points) in a text.
struct NSRange {
    std::size_t location { 0 };
    std::size_t length { 0 };
    bool operator==(const NSRange&) const = default;
};

inline NSRange NSMakeRange(std::size_t location, std::size_t length)
{
    return { location, length };
}

// A UTF-8 text with colour and font runs over character ranges. Later runs win where
// they overlap; characters without a run take the label's own font and colour.
class AttributedString {
public:
    struct Run {
        NSRange range;
        std::optional<UIColor> color;
        std::optional<UIFont> font;
        bool operator==(const Run&) const = default;
    };

    AttributedString() = default;
    explicit AttributedString(std::string text)
        : m_text(std::move(text))
    {
    }

    const std::string& string() const { return m_text; }
    std::size_t length() const;
    const std::vector<Run>& runs() const { return m_runs; }

    // Ranges reaching past the end are cut to the text; empty ones are dropped.
    void addColor(const UIColor& color, NSRange range);
    void addFont(const UIFont& font, NSRange range);
    void append(const std::string& text, std::optional<UIColor> color = {}, std::optional<UIFont> font = {});

    // Byte offset of a character index, clamped to the text.
    std::size_t byteOffset(std::size_t characterIndex) const;

    bool operator==(const AttributedString&) const = default;

private:
    void addRun(Run run);

    std::string m_text;
    std::vector<Run> m_runs;
};

} // namespace sf

/*
 * Counts characters as UTF-8 code points by skipping continuation bytes, and turns character
 * indexes into byte offsets the same way. Colour and font runs are stored in character units,
 * clamped to the text's length when added.
 */
#include "ui/text/AttributedString.h"

#include <algorithm>

namespace sf {

namespace {

bool isContinuation(unsigned char c)
{
    // Continuation bytes have the top bits 10; for example é is C3 A9, so only C3 is counted.
    return (c & 0xC0) == 0x80;
}

} // namespace

std::size_t AttributedString::length() const
{
    std::size_t count = 0;
    // Counts lead bytes only: "héllo" is 6 bytes but 5 characters.
    for (unsigned char c : m_text)
        count += !isContinuation(c);
    return count;
}

std::size_t AttributedString::byteOffset(std::size_t characterIndex) const
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(m_text[i])))
            continue;
        if (seen == characterIndex)
            return i;
        ++seen;
    }
    // An index at or past the last character maps to the text's byte size.
    return m_text.size();
}

void AttributedString::addRun(Run run)
{
    std::size_t total = length();
    // A run starting at or past the end is dropped; its length is then cut, so in a 5-character
    // text {3, 10} becomes {3, 2}.
    if (run.range.location >= total)
        return;
    run.range.length = std::min(run.range.length, total - run.range.location);
    if (run.range.length == 0)
        return;
    m_runs.push_back(std::move(run));
}

void AttributedString::addColor(const UIColor& color, NSRange range)
{
    addRun({ range, color, std::nullopt });
}

void AttributedString::addFont(const UIFont& font, NSRange range)
{
    addRun({ range, std::nullopt, font });
}

void AttributedString::append(const std::string& text, std::optional<UIColor> color, std::optional<UIFont> font)
{
    std::size_t start = length();
    m_text += text;
    std::size_t added = length() - start;
    // The new run covers only the appended characters; with neither colour nor font, no run is
    // added.
    if (color || font)
        addRun({ { start, added }, color, font });
}

} // namespace sf

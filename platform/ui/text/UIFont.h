#pragma once

#include <string>

#include "ui/graphics/Geometry.h"

namespace sf {

// A font as a value: family, point size and weight. The system font is drawn with a
// font that covers Chinese; named fonts map to a sans font present on the machine.
class UIFont {
public:
    UIFont() = default;

    static UIFont systemFontOfSize(CGFloat size);
    static UIFont boldSystemFontOfSize(CGFloat size);
    // "Helvetica", "Helvetica-Bold", "PingFangSC-Regular"...; a "-Bold" suffix selects bold.
    // Any name gives a usable font: unknown families fall back to the system font's faces.
    static UIFont fontWithName(const std::string& name, CGFloat size);

    UIFont fontWithSize(CGFloat size) const;

    // The name the font was asked for ("System", "System-Bold" for the system font).
    std::string fontName() const;
    const std::string& familyName() const { return m_family; }
    CGFloat pointSize() const { return m_size; }
    bool isBold() const { return m_bold; }
    bool isSystem() const { return m_family.empty(); }

    // Metrics of the drawing font in points (positive ascender, positive descender depth).
    CGFloat ascender() const;
    CGFloat descender() const;
    CGFloat lineHeight() const;

    // The size a text needs in this font within limit (a limit of 0 in either direction means
    // unbounded), wrapped at word boundaries when wrapWords, else kept on its lines.
    // Labels measure and draw with the same layout, so this is what a label draws.
    static CGSize measure(const std::string& text, const UIFont& font, CGSize limit, bool wrapWords);
    CGSize sizeOfText(const std::string& text) const { return measure(text, *this, {}, false); }

    // The Pango font description text used for drawing and measuring.
    std::string pangoDescription() const;

    bool operator==(const UIFont&) const = default;

private:
    UIFont(std::string family, CGFloat size, bool bold)
        : m_family(std::move(family))
        , m_size(size)
        , m_bold(bold)
    {
    }

    std::string m_family; // empty for the system font
    CGFloat m_size { 17 };
    bool m_bold { false };
};

} // namespace sf

#pragma once

#include <memory>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"
#include "ui/text/AttributedString.h"
#include "ui/text/UIFont.h"

struct _PangoLayout;

namespace sf {

class CGContext;

enum class NSTextAlignment { Left,
    Center,
    Right,
    Justified,
    Natural };

enum class NSLineBreakMode {
    ByWordWrapping,
    ByCharWrapping,
    ByClipping,
    ByTruncatingHead,
    ByTruncatingTail,
    ByTruncatingMiddle,
};

struct TextStyle {
    UIFont font { UIFont::systemFontOfSize(17) };
    UIColor color { UIColor::blackColor() };
    NSTextAlignment alignment { NSTextAlignment::Left };
    NSLineBreakMode lineBreakMode { NSLineBreakMode::ByTruncatingTail };
    int numberOfLines { 1 }; // 0 means as many as fit

    bool operator==(const TextStyle&) const = default;
};

// One laid-out block of text, shared by measuring and drawing so both agree. Everything is
// laid out by one fixed Pango context at 72 dpi with unhinted metrics: one point is one unit
// whatever scale the drawing surface has.
class TextLayout {
public:
    // width <= 0 lays out without wrapping; maxHeight <= 0 means no height limit.
    TextLayout(const AttributedString& text, const TextStyle& style, CGFloat width, CGFloat maxHeight = 0);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // The size of the laid-out lines (after truncation to the allowed lines).
    CGSize size() const { return m_size; }
    bool isTruncated() const;

    // Draws with the top-left of the layout box at origin; the alignment works within the width given.
    void draw(CGContext& context, CGPoint origin) const;

private:
    _PangoLayout* m_layout { nullptr };
    CGSize m_size;
    UIColor m_color;
    int m_clippedLines { 0 }; // lines kept when whole lines were cut off without an ellipsis
};

} // namespace sf

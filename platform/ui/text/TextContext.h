#pragma once

struct _PangoContext;
struct _PangoFontDescription;

namespace sf {

class UIFont;

// The one Pango context that every text is laid out with: 72 dpi (a point is a unit), no
// hinting and unrounded glyph positions, so a text measures the same at every drawing scale.
class TextContext {
public:
    static _PangoContext* shared();
    // A new font description for a font; the caller frees it with pango_font_description_free.
    static _PangoFontDescription* describe(const UIFont& font);
};

} // namespace sf

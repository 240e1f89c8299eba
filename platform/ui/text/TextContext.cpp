/*
 * Builds the single Pango context shared by all text layout, and turns fonts into Pango font
 * descriptions sized in Pango units.
 */
#include "ui/text/TextContext.h"

#include <pango/pangocairo.h>

#include "ui/text/UIFont.h"

namespace sf {

PangoContext* TextContext::shared()
{
    // The lambda runs once, on the first call, and the context is kept for the life of the
    // process.
    static PangoContext* context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72);
        PangoContext* made = pango_font_map_create_context(map);
        g_object_unref(map); // the context keeps the map
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(made, FALSE);
        // The language also affects Pango's font choice and line breaking.
        pango_context_set_language(made, pango_language_from_string("zh-cn"));
        return made;
    }();
    return context;
}

PangoFontDescription* TextContext::describe(const UIFont& font)
{
    PangoFontDescription* description = pango_font_description_from_string(font.pangoDescription().c_str());
    // A zero or negative point size becomes 1, since Pango needs a positive size.
    double size = font.pointSize() > 0 ? font.pointSize() : 1;
    // Absolute size is in device units, which are points at this context's 72 dpi: 17 pt becomes
    // 17 * PANGO_SCALE.
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    return description;
}

} // namespace sf

#include "standin/Artwork.h"

#include <cmath>
#include <cstdlib>

#include <cairo.h>

#include "standin/ImageLibrary.h"

namespace standin {

namespace {

struct Rgb {
    double r, g, b;
};

Rgb parseColour(const std::string& hex)
{
    if (hex.size() != 6)
        return { 0.26, 0.85, 0.87 };
    long value = std::strtol(hex.c_str(), nullptr, 16);
    return { ((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0 };
}

// Glyphs are drawn in a unit box centred on the origin (from -1 to 1).
void glyphPath(cairo_t* cr, const std::string& glyph)
{
    if (glyph == "triangle") {
        cairo_move_to(cr, 0, -0.85);
        cairo_line_to(cr, 0.8, 0.65);
        cairo_line_to(cr, -0.8, 0.65);
        cairo_close_path(cr);
    } else if (glyph == "square") {
        cairo_rectangle(cr, -0.7, -0.7, 1.4, 1.4);
    } else if (glyph == "diamond") {
        cairo_move_to(cr, 0, -0.9);
        cairo_line_to(cr, 0.7, 0);
        cairo_line_to(cr, 0, 0.9);
        cairo_line_to(cr, -0.7, 0);
        cairo_close_path(cr);
    } else if (glyph == "star") {
        for (int i = 0; i < 10; ++i) {
            double radius = i % 2 ? 0.38 : 0.9;
            double angle = -M_PI / 2 + i * M_PI / 5;
            cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle));
        }
        cairo_close_path(cr);
    } else if (glyph == "bars") {
        cairo_rectangle(cr, -0.8, 0.1, 0.4, 0.7);
        cairo_rectangle(cr, -0.2, -0.35, 0.4, 1.15);
        cairo_rectangle(cr, 0.4, -0.8, 0.4, 1.6);
    } else if (glyph == "wave") {
        cairo_move_to(cr, -0.9, 0.2);
        cairo_curve_to(cr, -0.5, -0.6, -0.1, -0.6, 0, 0.0);
        cairo_curve_to(cr, 0.1, 0.6, 0.5, 0.6, 0.9, -0.2);
        cairo_line_to(cr, 0.9, 0.8);
        cairo_line_to(cr, -0.9, 0.8);
        cairo_close_path(cr);
    } else if (glyph == "person") {
        cairo_arc(cr, 0, -0.35, 0.38, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0.95, 0.75, M_PI, 2 * M_PI);
        cairo_close_path(cr);
    } else {
        cairo_arc(cr, 0, 0, 0.8, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, 0.45, 2 * M_PI, 0);
    }
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string Artwork::draw(Style style, const std::string& colour, const std::string& glyph)
{
    const int width = style == Style::Card ? 320 : 96;
    const int height = style == Style::Card ? 200 : 96;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    Rgb tint = parseColour(colour);

    double size = 34;
    if (style == Style::Disc || style == Style::Avatar) {
        cairo_arc(cr, width / 2.0, height / 2.0, width / 2.0, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
    } else if (style == Style::Card) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_rectangle(cr, 0, height - 36, width, 36);
        cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
        cairo_fill(cr);
        size = 60;
    } else {
        cairo_set_source_rgb(cr, tint.r, tint.g, tint.b);
        size = 44;
    }
    if (style == Style::Avatar)
        size = 40;
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, style == Style::Card ? (height - 36) / 2.0 : height / 2.0);
    if (style == Style::Avatar)
        cairo_translate(cr, 0, 8);
    cairo_scale(cr, size, size);
    glyphPath(cr, glyph);
    cairo_restore(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);

    std::string png;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, appendBytes, &png);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return png;
}

void Artwork::paintAll(ImageLibrary& library, const nlohmann::json& items)
{
    for (const auto& item : items) {
        std::string id = item.value("item_id", "");
        std::string colour = item.value("color", "43d8de");
        std::string glyph = item.value("glyph", "ring");
        library.put("item_" + id, draw(Style::Disc, colour, glyph));
        library.put("item_" + id + "_nb", draw(Style::Bare, colour, glyph));
        library.put("guide_" + id, draw(Style::Card, colour, glyph));
    }
    library.put("avatar_boy", draw(Style::Avatar, "83bcf1", "person"));
    library.put("avatar_girl", draw(Style::Avatar, "f4a7c0", "person"));
    library.put("avatar_father", draw(Style::Avatar, "43d8de", "person"));
    library.put("avatar_mother", draw(Style::Avatar, "f6b26b", "person"));
    library.put("avatar_parent", draw(Style::Avatar, "b4b4b4", "person"));
}

} // namespace standin

// The start-up anchor: a process that draws one Chinese label on a phone-sized surface with
// Cairo and Pango and writes it with libpng at level 1, the least any app start can cost.
#include <cairo.h>
#include <cstdio>
#include <pango/pangocairo.h>
#include <png.h>
#include <vector>

int main(int argc, char** argv)
{
    // The output PNG path is the only argument; without it the exit status is 2.
    if (argc < 2)
        return 2;
    const int width = 750, height = 1334;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // At scale 2 the 750x1334 surface is 375x667 points, and the label is placed at 40,300 in
    // those points.
    cairo_scale(cr, 2, 2);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei 17");
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "请输入手机号码", -1);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, 40, 300);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_destroy(cr);
    // Flushed so the pixel data read below includes the drawing.
    cairo_surface_flush(surface);

    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back here on a write error, and the run then ends with status 1.
    if (setjmp(png_jmpbuf(png)))
        return 1;
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Each RGB24 pixel is a native 32-bit word with red in bits 16-23, green in 8-15, blue in 0-7
    // and the top byte unused. The loop packs these into 3-byte RGB rows. Rows are addressed
    // through stride because it can exceed width times 4.
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> row(width * 3);
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const unsigned*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            row[x * 3] = static_cast<unsigned char>(pixels[x] >> 16);
            row[x * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
            row[x * 3 + 2] = static_cast<unsigned char>(pixels[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    cairo_surface_destroy(surface);
    return 0;
}

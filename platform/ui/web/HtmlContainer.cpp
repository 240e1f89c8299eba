/*
 * Acts as the drawing and resource host for the litehtml engine, drawing its text, markers,
 * backgrounds and borders with Cairo and Pango. Fonts are heap objects passed to the engine as
 * integer handles and freed in delete_font. Font metrics and measured text widths are shared per
 * face across pages through a static cache. URLs are resolved with curl against the page's base
 * URL. Images and imported style sheets are only looked up in m_images and m_styleSheets; when
 * they are missing, the onImageWanted and onStyleSheetWanted callbacks are invoked instead.
 */
#include "ui/web/HtmlContainer.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include <cairo.h>
#include <pango/pangocairo.h>

#include "foundation/CurlLibrary.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/text/TextContext.h"
#include "ui/text/UIFont.h"
#include "ui/web/MasterStyleSheet.h"

namespace sf {

namespace {

// What pages learn about one face, kept across pages: its metrics and the widths of the texts
// measured in it (pages measure the same characters and words over and over, CJK text per
// character). Main thread only, like all drawing.
struct FaceCache {
    int ascent { 0 };
    int descent { 0 };
    std::unordered_map<std::string, int> widths;
};

std::shared_ptr<FaceCache> faceCache(PangoFontDescription* description)
{
    // The cache is keyed by Pango's string form of the description, so descriptions that are equal
    // share one FaceCache.
    static std::unordered_map<std::string, std::shared_ptr<FaceCache>> faces;
    char* key = pango_font_description_to_string(description);
    auto& face = faces[key];
    g_free(key);
    if (!face) {
        face = std::make_shared<FaceCache>();
        PangoFontMetrics* metrics = pango_context_get_metrics(TextContext::shared(), description, nullptr);
        // Pango metrics are in units of PANGO_SCALE and are rounded up to whole pixels.
        face->ascent = static_cast<int>(std::ceil(pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE)));
        face->descent = static_cast<int>(std::ceil(pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE)));
        pango_font_metrics_unref(metrics);
    }
    return face;
}

// When a face holds more widths than this, its whole width map is cleared instead of evicting
// single entries.
constexpr std::size_t kMaxCachedWidths = 50000;

} // namespace

struct HtmlContainer::Font {
    PangoFontDescription* description { nullptr };
    std::shared_ptr<FaceCache> face;
    PangoLayout* layout { nullptr };
    unsigned decoration { 0 };
    int ascent { 0 };
    int descent { 0 };
    int size { 0 };
};

namespace {

// The HTML engine hands drawing contexts and fonts back as integer handles; this turns them back.
template <typename T>
T* fromHandle(litehtml::uint_ptr handle)
{
    return reinterpret_cast<T*>(handle); // NOLINT(performance-no-int-to-ptr)
}

cairo_t* cairoOf(litehtml::uint_ptr hdc)
{
    return fromHandle<cairo_t>(hdc);
}

void setColour(cairo_t* cr, const litehtml::web_color& colour)
{
    cairo_set_source_rgba(cr, colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0);
}

// The first family of a CSS list that the machine can show; generic names map to the system faces.
std::string familyFor(const char* faceName)
{
    // For example, "\"Courier New\", serif" keeps "\"Courier New\"", loses the quotes and spaces,
    // and maps to "monospace". Every other name returns empty, so the system family stays.
    std::string list = faceName ? faceName : "";
    std::string first = list.substr(0, list.find(','));
    first.erase(std::remove(first.begin(), first.end(), '"'), first.end());
    first.erase(std::remove(first.begin(), first.end(), '\''), first.end());
    while (!first.empty() && first.front() == ' ')
        first.erase(first.begin());
    while (!first.empty() && first.back() == ' ')
        first.pop_back();
    if (first == "monospace" || first == "Courier" || first == "Courier New")
        return "monospace";
    return {};
}

} // namespace

litehtml::context& HtmlContainer::context()
{
    // The engine context is built once and shared by every container, so the master style sheet is
    // parsed only once.
    static litehtml::context* shared = [] {
        auto* made = new litehtml::context;
        made->load_master_stylesheet(kMasterStyleSheet);
        return made;
    }();
    return *shared;
}

HtmlContainer::HtmlContainer() = default;
HtmlContainer::~HtmlContainer() = default;

std::string HtmlContainer::resolve(const std::string& reference, const std::string& base) const
{
    // An empty base falls back to the page's base URL. Any failure in curl returns an empty
    // string, and every caller checks for that.
    const std::string& against = base.empty() ? m_baseURL : base;
    const auto& curl = CurlLibrary::get();
    CURLU* url = curl.url();
    std::string result;
    bool ok = true;
    if (!against.empty())
        ok = curl.url_set(url, CURLUPART_URL, against.c_str(), 0) == CURLUE_OK;
    if (ok && curl.url_set(url, CURLUPART_URL, reference.c_str(), 0) == CURLUE_OK) {
        char* text = nullptr;
        if (curl.url_get(url, CURLUPART_URL, &text, 0) == CURLUE_OK && text) {
            result = text;
            curl.free(text);
        }
    }
    curl.url_cleanup(url);
    return result;
}

std::shared_ptr<UIImage> HtmlContainer::image(const std::string& url) const
{
    auto found = m_images.find(url);
    return found == m_images.end() ? nullptr : found->second;
}

litehtml::uint_ptr HtmlContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
    litehtml::font_style italic, unsigned int decoration,
    litehtml::font_metrics* fm)
{
    auto* font = new Font;
    // A size of 0 or below asks for a 1-point system font, but font->size keeps the size as given.
    UIFont base = UIFont::systemFontOfSize(size > 0 ? size : 1);
    font->description = TextContext::describe(base);
    if (std::string family = familyFor(faceName); !family.empty())
        pango_font_description_set_family(font->description, family.c_str());
    // Weights are clamped to 100–1000 before being cast to a PangoWeight.
    pango_font_description_set_weight(font->description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(font->description,
        italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->decoration = decoration;
    font->size = size;
    font->layout = pango_layout_new(TextContext::shared());
    pango_layout_set_font_description(font->layout, font->description);

    font->face = faceCache(font->description);
    font->ascent = font->face->ascent;
    font->descent = font->face->descent;
    if (fm) {
        fm->ascent = font->ascent;
        fm->descent = font->descent;
        fm->height = font->ascent + font->descent;
        // The x-height is estimated as half the size, with a minimum of 1.
        fm->x_height = std::max(1, size / 2);
        fm->draw_spaces = (decoration & (litehtml::font_decoration_underline | litehtml::font_decoration_linethrough)) != 0;
    }
    // The returned handle owns the Font until the engine passes it to delete_font.
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void HtmlContainer::delete_font(litehtml::uint_ptr hFont)
{
    auto* font = fromHandle<Font>(hFont);
    if (!font)
        return;
    g_object_unref(font->layout);
    pango_font_description_free(font->description);
    delete font;
}

int HtmlContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont)
{
    auto* font = fromHandle<Font>(hFont);
    if (!font || !text)
        return 0;
    auto& widths = font->face->widths;
    // A placeholder 0 is inserted first, and the measurement then fills the same entry in place.
    if (widths.size() > kMaxCachedWidths)
        widths.clear();
    auto [entry, added] = widths.try_emplace(text, 0);
    if (!added)
        return entry->second;
    pango_layout_set_text(font->layout, text, -1);
    PangoRectangle logical;
    pango_layout_get_extents(font->layout, nullptr, &logical);
    // Widths are rounded up. For example, 10240 Pango units is 10 px, while 10241 units is 11 px.
    entry->second = static_cast<int>(std::ceil(logical.width / double(PANGO_SCALE)));
    return entry->second;
}

void HtmlContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
    litehtml::web_color color, const litehtml::position& pos)
{
    auto* font = fromHandle<Font>(hFont);
    cairo_t* cr = cairoOf(hdc);
    if (!font || !text || !cr)
        return;
    pango_layout_set_text(font->layout, text, -1);
    // The box's bottom minus the descent gives the baseline. Pango draws from the top of the
    // layout, so the layout's own baseline is subtracted when moving to it.
    const double baseline = pos.bottom() - font->descent;
    cairo_save(cr);
    setColour(cr, color);
    cairo_move_to(cr, pos.x, baseline - pango_layout_get_baseline(font->layout) / double(PANGO_SCALE));
    pango_cairo_show_layout(cr, font->layout);
    // Line thickness grows with the size: for example, size 32 gives 2, so the underline sits 3 px
    // below the baseline.
    const double lineWidth = std::max(1.0, font->size / 16.0);
    cairo_set_line_width(cr, lineWidth);
    auto line = [&](double y) {
        cairo_move_to(cr, pos.x, y);
        cairo_line_to(cr, pos.x + pos.width, y);
        cairo_stroke(cr);
    };
    if (font->decoration & litehtml::font_decoration_underline)
        line(baseline + lineWidth * 1.5);
    if (font->decoration & litehtml::font_decoration_linethrough)
        line(baseline - font->ascent * 0.35);
    if (font->decoration & litehtml::font_decoration_overline)
        line(baseline - font->ascent);
    cairo_restore(cr);
}

int HtmlContainer::pt_to_px(int pt) const
{
    // Converts at 96/72 using integer division, so the result truncates: for example, 10 pt
    // becomes 13 px.
    return pt * 4 / 3;
}

void HtmlContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker)
{
    cairo_t* cr = cairoOf(hdc);
    if (!cr)
        return;
    const auto& p = marker.pos;
    cairo_save(cr);
    setColour(cr, marker.color);
    switch (marker.marker_type) {
    case litehtml::list_style_type_circle:
        cairo_set_line_width(cr, 1);
        // The circle is inset by half the 1-px line so that its stroke stays inside the marker
        // box.
        cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0 - 0.5, 0, 2 * M_PI);
        cairo_stroke(cr);
        break;
    case litehtml::list_style_type_square:
        cairo_rectangle(cr, p.x, p.y, p.width, p.height);
        cairo_fill(cr);
        break;
    case litehtml::list_style_type_none:
        break;
    default:
        // Every other marker type is drawn as a filled disc.
        cairo_arc(cr, p.x + p.width / 2.0, p.y + p.height / 2.0, p.width / 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    }
    cairo_restore(cr);
}

void HtmlContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool)
{
    if (!src || !*src)
        return;
    std::string url = resolve(src, baseurl ? baseurl : "");
    if (!url.empty() && onImageWanted)
        onImageWanted(url);
}

void HtmlContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz)
{
    // The size stays 0 × 0 until the image appears in m_images.
    sz.width = sz.height = 0;
    if (!src)
        return;
    if (auto found = image(resolve(src, baseurl ? baseurl : ""))) {
        sz.width = static_cast<int>(std::lround(found->size().width));
        sz.height = static_cast<int>(std::lround(found->size().height));
    }
}

void HtmlContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg)
{
    cairo_t* cr = cairoOf(hdc);
    if (!cr)
        return;
    const auto& clip = bg.clip_box;
    cairo_save(cr);
    CGContext context(cr);
    // Only the top-left radius is read, and it is applied to every corner of the clip.
    const int radius = bg.border_radius.top_left_x;
    context.beginPath();
    context.addRoundedRect({ double(clip.x), double(clip.y), double(clip.width), double(clip.height) }, radius);
    context.clip();
    if (bg.color.alpha > 0) {
        setColour(cr, bg.color);
        cairo_paint(cr);
    }
    if (!bg.image.empty()) {
        auto picture = image(resolve(bg.image, bg.baseurl));
        const int w = bg.image_size.width, h = bg.image_size.height;
        if (picture && w > 0 && h > 0) {
            const auto& origin = bg.origin_box;
            const bool repeatX = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
            const bool repeatY = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
            int startX = bg.position_x, startY = bg.position_y;
            // The start is moved back by whole tiles until it reaches the clip's left or top edge.
            // For example, a position of 25 with a width of 10 and a clip at 0 gives 15, 5, then
            // −5.
            if (repeatX)
                while (startX > clip.x)
                    startX -= w;
            if (repeatY)
                while (startY > clip.y)
                    startY -= h;
            // A bounded number of tiles: a tiny image on a huge box must not stall drawing.
            int tiles = 0;
            // A non-repeating axis runs once, at its start. The count rises in the inner loop and
            // both loops test it, so at most 4096 tiles are drawn in total.
            for (int y = startY; (repeatY ? y < clip.bottom() : y == startY) && tiles < 4096; y += h)
                for (int x = startX; (repeatX ? x < clip.right() : x == startX) && tiles < 4096; x += w, ++tiles)
                    picture->drawInRect(context, { double(x), double(y), double(w), double(h) });
            (void)origin;
        }
    }
    cairo_restore(cr);
}

void HtmlContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
    const litehtml::position& draw_pos, bool)
{
    cairo_t* cr = cairoOf(hdc);
    if (!cr)
        return;
    // A border is drawn only if it has a width and a style other than none or hidden. Every such
    // style is filled as a solid band.
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
    };
    const auto& p = draw_pos;
    cairo_save(cr);
    auto side = [&](const litehtml::border& b, double x, double y, double w, double h) {
        if (!visible(b))
            return;
        setColour(cr, b.color);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    };
    // Each side spans the full edge, so the corners are covered by two sides.
    side(borders.top, p.x, p.y, p.width, borders.top.width);
    side(borders.bottom, p.x, p.bottom() - borders.bottom.width, p.width, borders.bottom.width);
    side(borders.left, p.x, p.y, borders.left.width, p.height);
    side(borders.right, p.right() - borders.right.width, p.y, borders.right.width, p.height);
    cairo_restore(cr);
}

void HtmlContainer::set_caption(const litehtml::tchar_t* caption)
{
    m_caption = caption ? caption : "";
}

void HtmlContainer::set_base_url(const litehtml::tchar_t* base_url)
{
    if (base_url && *base_url) {
        std::string resolved = resolve(base_url);
        if (!resolved.empty())
            m_baseURL = resolved;
    }
}

void HtmlContainer::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&)
{
    if (!url || !*url || !onLinkClicked)
        return;
    std::string resolved = resolve(url);
    if (!resolved.empty())
        onLinkClicked(resolved);
}

void HtmlContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt)
{
    if (text.empty() || tt == litehtml::text_transform_none)
        return;
    gchar* changed = nullptr;
    if (tt == litehtml::text_transform_uppercase)
        changed = g_utf8_strup(text.c_str(), -1);
    else if (tt == litehtml::text_transform_lowercase)
        changed = g_utf8_strdown(text.c_str(), -1);
    else if (tt == litehtml::text_transform_capitalize && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    if (changed) {
        text = changed;
        g_free(changed);
    }
}

void HtmlContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl)
{
    std::string resolved = resolve(url, baseurl);
    if (resolved.empty())
        return;
    // A sheet that imports itself, or a ring of them, would recurse without end; a sheet is
    // given to one page once, and only so many imports deep.
    auto parent = m_importDepth.find(baseurl);
    const int depth = parent == m_importDepth.end() ? 1 : parent->second + 1;
    // The URL is recorded before the sheet is looked up, so the same sheet is not handled twice on
    // one page.
    if (depth > kMaxImportDepth || !m_importDepth.emplace(resolved, depth).second)
        return;
    auto found = m_styleSheets.find(resolved);
    if (found == m_styleSheets.end()) {
        if (onStyleSheetWanted)
            onStyleSheetWanted(resolved);
        return;
    }
    text = found->second;
    // Setting baseurl to the imported sheet's URL makes its own imports resolve against it, and
    // lets them find their depth from this entry.
    baseurl = resolved;
}

void HtmlContainer::set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool)
{
    // Overflow clipping is left to the view's own bounds.
}

void HtmlContainer::del_clip()
{
}

void HtmlContainer::get_client_rect(litehtml::position& client) const
{
    // The viewport is truncated to whole pixels.
    client = litehtml::position(0, 0, static_cast<int>(m_viewport.width), static_cast<int>(m_viewport.height));
}

void HtmlContainer::get_media_features(litehtml::media_features& media) const
{
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = static_cast<int>(m_viewport.width);
    media.height = media.device_height = static_cast<int>(m_viewport.height);
    // Reports 8 bits per colour component, not indexed and not monochrome, at 96 dpi.
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = 96;
}

void HtmlContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const
{
    // The engine is always given a fixed language and culture, whatever the page declares.
    language = "zh";
    culture = "zh-CN";
}

} // namespace sf

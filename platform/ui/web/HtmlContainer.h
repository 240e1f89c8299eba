#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <litehtml/litehtml.h>

#include "ui/graphics/Geometry.h"

namespace sf {

class UIImage;

// What litehtml asks of its host, answered with Pango text and Cairo drawing on the platform's
// text context (one unit is one point). Resources come from the owner: style sheets must be
// in hand before a document is made; images may arrive later and then change the layout.
class HtmlContainer : public litehtml::document_container {
public:
    HtmlContainer();
    virtual ~HtmlContainer();
    HtmlContainer(const HtmlContainer&) = delete;
    HtmlContainer& operator=(const HtmlContainer&) = delete;

    // The master style sheet every page starts from.
    static litehtml::context& context();

    void setBaseURL(const std::string& url) { m_baseURL = url; }
    const std::string& baseURL() const { return m_baseURL; }
    void setViewportSize(CGSize size) { m_viewport = size; }

    // Absolute address of a reference met in the page (against the base), empty when it cannot be made.
    std::string resolve(const std::string& reference, const std::string& base = {}) const;

    // How deep style sheets may import each other.
    static constexpr int kMaxImportDepth = 8;
    // A new document is about to be made from the page: every sheet may be imported once again.
    void beginDocument() { m_importDepth.clear(); }

    // Resources by absolute address.
    void setStyleSheet(const std::string& url, std::string text) { m_styleSheets[url] = std::move(text); }
    void setImage(const std::string& url, std::shared_ptr<UIImage> image) { m_images[url] = std::move(image); }
    std::shared_ptr<UIImage> image(const std::string& url) const;

    const std::string& caption() const { return m_caption; }
    void clearCaption() { m_caption.clear(); }

    // Hooks the owner answers: a style sheet or an image the page names (absolute address),
    // and a followed link.
    std::function<void(const std::string& url)> onStyleSheetWanted;
    std::function<void(const std::string& url)> onImageWanted;
    std::function<void(const std::string& url)> onLinkClicked;

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
        unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
        litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override { return 16; }
    const litehtml::tchar_t* get_default_font_name() const override { return "sans-serif"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
        bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override { }
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override { }
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
        bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override
    {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;

    std::string m_baseURL;
    CGSize m_viewport;
    std::string m_caption;
    std::map<std::string, std::string> m_styleSheets;
    std::map<std::string, std::shared_ptr<UIImage>> m_images;
    // Sheets imported into the document being made, by address, with their import depth.
    std::map<std::string, int> m_importDepth;
};

} // namespace sf

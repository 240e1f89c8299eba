#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ui/scroll/UIScrollView.h"
#include "ui/web/URLRequest.h"

namespace litehtml {
class document;
}

namespace sf {

class HtmlContainer;
class UIImage;
class UIWebView;
class UITapGestureRecognizer;
struct HttpResponse;

enum class UIWebViewNavigationType { LinkClicked,
    Other };

// What a web view tells its delegate (held weakly); every method is optional.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    virtual bool shouldStartLoadWithRequest(UIWebView&, const URLRequest&, UIWebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(UIWebView&) { }
    virtual void webViewDidFinishLoad(UIWebView&) { }
    virtual void didFailLoadWithError(UIWebView&, int errorCode) { }
    // The page's resources (the page itself, its style sheets and images) loaded so far, of all
    // known; called after every one arrives or fails.
    virtual void webViewResourcesDidChange(UIWebView&, int loaded, int total) { }
};

// Shows web pages: fetched with the shared HTTP client (off the main thread), laid out by
// litehtml and drawn with Cairo and Pango, scrolled like any scroll view. Taps follow links.
// It runs no scripts: a page's scripts are parsed and ignored.
class UIWebView : public UIScrollView {
public:
    UIWebView();
    explicit UIWebView(const CGRect& frame);
    ~UIWebView() override;

    std::shared_ptr<UIWebViewDelegate> webDelegate() const { return m_webDelegate.lock(); }
    void setWebDelegate(std::weak_ptr<UIWebViewDelegate> delegate) { m_webDelegate = std::move(delegate); }
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool scales);

    void loadRequest(const URLRequest& request);
    // Shows markup as if loaded from baseURL; its resources still load.
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void stopLoading();
    // The page shown or loading now.
    const URLRequest& request() const { return m_request; }
    bool isLoading() const { return m_loading; }
    bool canGoBack() const { return !m_history.empty(); }
    void goBack();

    // No script engine: only "document.title" is answered (from the page's title element);
    // any other script gives the empty text.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script) const;

    int resourcesLoaded() const { return m_loaded; }
    int resourcesTotal() const { return m_total; }
    // Laid-out page height in points (after the fit scale).
    CGFloat pageHeight() const;

    // Follows the link at a point of the view (content coordinates), as a tap does.
    void followLinkAtPoint(CGPoint point);

    static constexpr int kMaxStyleSheets = 32;
    static constexpr int kMaxImages = 300;

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIWebView"; }
    std::string contentDescription() const override;

private:
    void setUp();
    void handleTap(UITapGestureRecognizer* tap);
    void startLoad(const URLRequest& request, UIWebViewNavigationType type, bool remember);
    void pageArrived(std::uint64_t generation, const HttpResponse& response);
    void showMarkup(const std::string& html);
    void buildDocument(const std::string& html);
    void want(const std::string& url, bool styleSheet);
    void resourceArrived(std::uint64_t generation, const std::string& url, bool styleSheet, const HttpResponse& response);
    void imageLanded(const std::string& url, std::shared_ptr<UIImage> image);
    void resourceDone();
    // A new page under way: empty document, no resources asked yet, the page itself counted.
    void beginPage(const URLRequest& request, int loaded);
    void fail(int errorCode);
    void finishIfDone();
    void relayout();
    std::weak_ptr<UIWebView> weakSelf();

    std::weak_ptr<UIWebViewDelegate> m_webDelegate;
    bool m_scalesPageToFit { false };
    URLRequest m_request;
    std::vector<URLRequest> m_history;
    bool m_loading { false };
    std::uint64_t m_generation { 0 };
    std::vector<std::uint64_t> m_transfers;

    std::unique_ptr<HtmlContainer> m_container;
    std::shared_ptr<litehtml::document> m_document;
    std::string m_html;
    std::string m_title;
    std::set<std::string> m_requested;
    int m_styleSheetsPending { 0 };
    int m_styleSheetsAsked { 0 };
    int m_imagesAsked { 0 };
    int m_loaded { 0 };
    int m_total { 0 };
    CGFloat m_laidOutWidth { -1 };
    CGFloat m_scale { 1 };
    bool m_needsRender { false };
    bool m_tapInstalled { false };
};

} // namespace sf

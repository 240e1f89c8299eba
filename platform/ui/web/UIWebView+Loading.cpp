/*
 * Loads a web view's page: it fetches the main address, turns the response into markup, and then
 * fetches the style sheets and images the document names. Each load bumps m_generation. Every
 * transfer and posted callback captures that value and does nothing once it no longer matches, so
 * answers for an abandoned page are ignored. Progress is m_loaded out of m_total, where the page
 * is one unit and each requested resource adds one. The document is built once to find its style
 * sheets and again when the last one arrives.
 */
#include <algorithm>

#include <litehtml/litehtml.h>

#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/UIImage.h"
#include "ui/web/HtmlContainer.h"
#include "ui/web/HtmlLimits.h"
#include "ui/web/UIWebView.h"

namespace sf {

namespace {

std::string lower(std::string text)
{
    // Bytes are cast to unsigned char first, since std::tolower on a negative char is undefined.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Escapes what matters in text and double-quoted attributes, so an address or a text body cannot
// open markup of its own.
std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

bool looksLikeMarkup(const std::string& body)
{
    // The set holds single bytes, so any mix of blanks and byte-order-mark bytes is skipped.
    auto first = body.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    return first != std::string::npos && body[first] == '<';
}

bool isText(const std::string& body)
{
    // A NUL byte marks the body as binary.
    return body.find('\0') == std::string::npos;
}

HttpRequest getRequest(const std::string& url)
{
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    request.timeoutSeconds = 10;
    return request;
}

} // namespace

void UIWebView::loadRequest(const URLRequest& request)
{
    startLoad(request, UIWebViewNavigationType::Other, true);
}

void UIWebView::goBack()
{
    if (m_history.empty())
        return;
    // startLoad is told not to remember, so going back does not push the page being left.
    URLRequest previous = m_history.back();
    m_history.pop_back();
    startLoad(previous, UIWebViewNavigationType::Other, false);
}

void UIWebView::stopLoading()
{
    // Bumping the generation first makes every callback still in flight for the old page do
    // nothing.
    ++m_generation;
    for (auto id : m_transfers)
        HttpClient::shared().cancel(id);
    m_transfers.clear();
    if (m_loading) {
        m_loading = false;
        m_loaded = m_total;
        if (auto delegate = webDelegate())
            delegate->webViewResourcesDidChange(*this, m_loaded, m_total);
    }
}

void UIWebView::startLoad(const URLRequest& request, UIWebViewNavigationType type, bool remember)
{
    // The delegate may veto before anything of the current page is stopped.
    if (auto delegate = webDelegate(); delegate && !delegate->shouldStartLoadWithRequest(*this, request, type))
        return;
    stopLoading();
    if (remember && !m_request.isEmpty())
        m_history.push_back(m_request);
    // Progress starts at 0 of 1: the page itself is not yet in.
    beginPage(request, 0);
    setContentOffset({ 0, 0 });
    setContentSize({ bounds().size.width, 0 });
    setNeedsDisplay();
    if (auto delegate = webDelegate())
        delegate->webViewDidStartLoad(*this);

    const std::uint64_t generation = ++m_generation;
    auto weak = weakSelf();
    if (!request.hasWebScheme()) {
        // Only web addresses load; anything else ends at once with nothing shown.
        RunLoop::main().post([weak, generation] {
            if (auto self = weak.lock(); self && self->m_generation == generation)
                self->fail(HttpError::BadURL);
        });
        return;
    }
    m_transfers.push_back(HttpClient::shared().send(getRequest(request.url), [weak, generation](const HttpResponse& response) {
        if (auto self = weak.lock(); self && self->m_generation == generation)
            self->pageArrived(generation, response);
    }));
}

void UIWebView::loadHTMLString(const std::string& html, const std::string& baseURL)
{
    stopLoading();
    // Progress starts at 1 of 1: the markup is in hand, and only its resources remain.
    beginPage(URLRequest::requestWithURL(baseURL), 1);
    ++m_generation;
    if (auto delegate = webDelegate())
        delegate->webViewDidStartLoad(*this);
    showMarkup(HtmlLimits().apply(html));
}

void UIWebView::beginPage(const URLRequest& request, int loaded)
{
    m_request = request;
    m_document.reset();
    m_container = std::make_unique<HtmlContainer>();
    m_container->setBaseURL(m_request.url);
    m_title.clear();
    m_requested.clear();
    m_styleSheetsAsked = m_imagesAsked = 0;
    m_styleSheetsPending = 0;
    m_loaded = loaded;
    m_total = 1;
    m_loading = true;
}

void UIWebView::fail(int errorCode)
{
    m_loading = false;
    m_loaded = m_total;
    if (auto delegate = webDelegate()) {
        delegate->webViewResourcesDidChange(*this, m_loaded, m_total);
        delegate->didFailLoadWithError(*this, errorCode);
    }
}

void UIWebView::pageArrived(std::uint64_t generation, const HttpResponse& response)
{
    // A 4xx or 5xx status with a body is shown as a page; only an empty one fails.
    if (response.errorCode != 0 || (response.status >= 400 && response.body.empty())) {
        fail(response.errorCode != 0 ? response.errorCode : HttpError::BadServerResponse);
        return;
    }
    m_loaded = 1;
    // Parameters are cut and the type lowercased, e.g. "Text/HTML; charset=utf-8" becomes
    // "text/html".
    const std::string type = lower(response.contentType.substr(0, response.contentType.find(';')));
    const std::string& body = response.body;
    std::string html;
    if (type.starts_with("image/")) {
        // The wrapper page names the same address as its image, so it is fetched again through
        // want.
        html = "<html><body style=\"margin:0\"><img src=\"" + escaped(m_request.url) + "\" style=\"max-width:100%\"></body></html>";
    } else if (type == "text/html" || type == "application/xhtml+xml" || (type.empty() && looksLikeMarkup(body))) {
        html = HtmlLimits().apply(body);
    } else if ((type.starts_with("text/") || type.empty() || type == "application/json") && isText(body)) {
        // Plain text shows as it is.
        html = "<html><body><pre>" + escaped(validUtf8(body.substr(0, std::min(body.size(), HtmlLimits().maxBytes)))) + "</pre></body></html>";
    }
    // Any other type leaves html empty, and an empty document is built.
    showMarkup(html);
    // The page's own resources are known now: report the share the page itself makes.
    if (m_loading && m_generation == generation)
        if (auto delegate = webDelegate())
            delegate->webViewResourcesDidChange(*this, m_loaded, m_total);
}

void UIWebView::showMarkup(const std::string& html)
{
    m_html = html;
    // The first parse finds the style sheets the page names; with all of them in hand it is parsed again.
    buildDocument(m_html);
    // If the parse asked for no style sheets the load may end now; otherwise the last sheet's
    // arrival rebuilds and finishes.
    if (m_styleSheetsPending == 0)
        finishIfDone();
}

void UIWebView::buildDocument(const std::string& html)
{
    auto weak = weakSelf();
    // These hooks run while litehtml builds or lays out the document, and they call want directly.
    m_container->onStyleSheetWanted = [this](const std::string& url) { want(url, true); };
    m_container->onImageWanted = [this](const std::string& url) { want(url, false); };
    m_container->onLinkClicked = [weak](const std::string& url) {
        // Loading from inside the document's own event handling would free it under its feet.
        RunLoop::main().post([weak, url] {
            auto self = weak.lock();
            if (!self)
                return;
            URLRequest target = URLRequest::requestWithURL(url);
            // A link to this page, differing at most in its fragment, is not loaded again.
            if (target.isEmpty() || target.urlWithoutFragment() == self->m_request.urlWithoutFragment())
                return;
            self->startLoad(target, UIWebViewNavigationType::LinkClicked, true);
        });
    };
    m_container->clearCaption();
    // Each build may import every sheet afresh, since the container counts imports per document.
    m_container->beginDocument();
    m_container->setViewportSize(bounds().size);
    m_document = litehtml::document::createFromUTF8(html.c_str(), m_container.get(), &HtmlContainer::context());
    m_title = m_container->caption();
    relayout();
}

void UIWebView::want(const std::string& url, bool styleSheet)
{
    URLRequest request = URLRequest::requestWithURL(url);
    int& asked = styleSheet ? m_styleSheetsAsked : m_imagesAsked;
    // A page names only so many resources; a chain of imports that never ends stops here.
    if (!request.hasWebScheme() || asked >= (styleSheet ? kMaxStyleSheets : kMaxImages)
        || !m_requested.insert(request.url).second)
        return;
    // m_requested makes a second naming of an address, such as in the rebuild, a no-op.
    ++asked;
    ++m_total;
    if (styleSheet)
        ++m_styleSheetsPending;
    // Takes the current generation rather than a new one: resources belong to the page already
    // loading.
    const std::uint64_t generation = m_generation;
    auto weak = weakSelf();
    std::string key = request.url;
    m_transfers.push_back(HttpClient::shared().send(getRequest(key), [weak, generation, key, styleSheet](const HttpResponse& response) {
        if (auto self = weak.lock(); self && self->m_generation == generation)
            self->resourceArrived(generation, key, styleSheet, response);
    }));
}

void UIWebView::resourceArrived(std::uint64_t generation, const std::string& url, bool styleSheet, const HttpResponse& response)
{
    const bool ok = response.errorCode == 0 && response.status < 400;
    // A failed or refused image falls through and counts as loaded, without a picture.
    if (!styleSheet && ok && imageBytesWithinLimits(response.body)) {
        // Decoded on the image queue: the page is drawn without the picture until it lands.
        // Whoever waits for the transfers waits for the decoding too.
        auto weak = weakSelf();
        auto hold = HttpClient::shared().holdOpen();
        ImageDecodeQueue::shared().decode(response.body, [weak, generation, url, hold](std::shared_ptr<UIImage> image) {
            if (auto self = weak.lock(); self && self->m_generation == generation)
                self->imageLanded(url, std::move(image));
        });
        return;
    }
    ++m_loaded;
    if (styleSheet) {
        // A failed sheet is stored as empty text, so waiting for it still ends.
        m_container->setStyleSheet(url, ok ? validUtf8(response.body) : std::string());
        // Only the last outstanding sheet triggers the second parse, now with every sheet in hand.
        if (--m_styleSheetsPending == 0)
            buildDocument(m_html);
    }
    resourceDone();
}

void UIWebView::imageLanded(const std::string& url, std::shared_ptr<UIImage> image)
{
    // Counted even when decoding gave no image, so a broken picture still lets the load finish.
    ++m_loaded;
    if (image) {
        m_container->setImage(url, std::move(image));
        relayout();
    }
    resourceDone();
}

void UIWebView::resourceDone()
{
    if (auto delegate = webDelegate())
        delegate->webViewResourcesDidChange(*this, m_loaded, m_total);
    finishIfDone();
}

void UIWebView::finishIfDone()
{
    // Needs every counted resource in and no sheet pending; clearing m_loading stops a second
    // report.
    if (!m_loading || m_loaded < m_total || m_styleSheetsPending > 0)
        return;
    m_loading = false;
    m_transfers.clear();
    if (auto delegate = webDelegate()) {
        delegate->webViewResourcesDidChange(*this, m_loaded, m_total);
        delegate->webViewDidFinishLoad(*this);
    }
}

} // namespace sf

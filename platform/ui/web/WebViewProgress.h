#pragma once

#include <memory>

#include "ui/web/UIWebView.h"

namespace sf {

class WebViewProgress;

// Hears how far a page has loaded.
class WebViewProgressDelegate {
public:
    virtual ~WebViewProgressDelegate() = default;
    virtual void webViewProgress(WebViewProgress& progress, float fraction) = 0;
};

// Sits between a web view and its delegate: passes every delegate call on to the proxy
// delegate and reports the fraction of the page's resources loaded (0 at the start of a
// load, 1 when it finishes or fails). Both delegates are held weakly.
class WebViewProgress : public UIWebViewDelegate {
public:
    std::weak_ptr<UIWebViewDelegate> webViewProxyDelegate;
    std::weak_ptr<WebViewProgressDelegate> progressDelegate;

    float progress() const { return m_progress; }
    void reset();

    bool shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request, UIWebViewNavigationType type) override;
    void webViewDidStartLoad(UIWebView& webView) override;
    void webViewDidFinishLoad(UIWebView& webView) override;
    void didFailLoadWithError(UIWebView& webView, int errorCode) override;
    void webViewResourcesDidChange(UIWebView& webView, int loaded, int total) override;

private:
    void setProgress(float fraction);

    float m_progress { 0 };
};

} // namespace sf

/*
 * Passes each web view delegate call on to the proxy delegate, turning load events into a fraction
 * that goes to the progress delegate.
 */
#include "ui/web/WebViewProgress.h"

namespace sf {

void WebViewProgress::reset()
{
    setProgress(0);
}

void WebViewProgress::setProgress(float fraction)
{
    // A repeated fraction is not reported again, except 0, so each new load's reset reaches the
    // delegate even when the last load also stayed at 0.
    if (fraction == m_progress && fraction != 0)
        return;
    m_progress = fraction;
    if (auto delegate = progressDelegate.lock())
        delegate->webViewProgress(*this, fraction);
}

bool WebViewProgress::shouldStartLoadWithRequest(UIWebView& webView, const URLRequest& request, UIWebViewNavigationType type)
{
    auto proxy = webViewProxyDelegate.lock();
    // With no proxy delegate, the load goes ahead, as the base delegate's default does.
    return !proxy || proxy->shouldStartLoadWithRequest(webView, request, type);
}

void WebViewProgress::webViewDidStartLoad(UIWebView& webView)
{
    if (auto proxy = webViewProxyDelegate.lock())
        proxy->webViewDidStartLoad(webView);
    // The proxy hears of the start before progress drops back to 0.
    reset();
}

void WebViewProgress::webViewDidFinishLoad(UIWebView& webView)
{
    setProgress(1);
    if (auto proxy = webViewProxyDelegate.lock())
        proxy->webViewDidFinishLoad(webView);
}

void WebViewProgress::didFailLoadWithError(UIWebView& webView, int errorCode)
{
    setProgress(1);
    if (auto proxy = webViewProxyDelegate.lock())
        proxy->didFailLoadWithError(webView, errorCode);
}

void WebViewProgress::webViewResourcesDidChange(UIWebView& webView, int loaded, int total)
{
    // A total of 0 is skipped to avoid dividing by zero; 3 loaded of 4 gives 0.75.
    if (total > 0)
        setProgress(static_cast<float>(loaded) / static_cast<float>(total));
    if (auto proxy = webViewProxyDelegate.lock())
        proxy->webViewResourcesDidChange(webView, loaded, total);
}

} // namespace sf

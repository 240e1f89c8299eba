#pragma once

#include <memory>
#include <string>

#include "foundation/Value.h"
#include "ui/controllers/UIViewController.h"
#include "ui/controls/UIBarButtonItem.h"
#include "ui/images/UIImage.h"
#include "ui/overlays/ShareSheet.h"
#include "ui/web/UIWebView.h"
#include "ui/web/WebViewProgress.h"
#include "ui/web/WebViewProgressView.h"

// One web page full-screen under a navigation bar, with a thin load-progress bar along the
// bar's bottom edge, a left item that leaves and a right item that opens the share sheet.
class CommonWebViewController : public sf::UIViewController,
                                public sf::UIWebViewDelegate,
                                public sf::WebViewProgressDelegate,
                                public sf::ShareSheetDelegate {
public:
    // Any of the item titles and images may be empty; an image wins over a title.
    CommonWebViewController(const std::string& address, const std::string& leftBarButtonTitle,
        std::shared_ptr<sf::UIImage> leftBarButtonImage, const std::string& rightBarButtonTitle,
        std::shared_ptr<sf::UIImage> rightBarButtonImage);

    sf::URLRequest request;
    // The address given, then each finished page's; nothing reads it.
    std::string shareURL;
    // "title", "url" and "img" for the share sheet.
    sf::Value shareBeanDic;
    std::string navBarTitle;
    std::string leftBarButtonTitle;
    std::string rightBarButtonTitle;
    std::shared_ptr<sf::UIImage> leftBarButtonImage;
    std::shared_ptr<sf::UIImage> rightBarButtonImage;
    // Declared; nothing reads it.
    std::weak_ptr<sf::UIWebViewDelegate> delegate;

    // Made on first use.
    const std::shared_ptr<sf::UIWebView>& webView();
    const std::shared_ptr<sf::WebViewProgress>& progress();
    const std::shared_ptr<sf::WebViewProgressView>& progressView();
    const std::shared_ptr<sf::UIBarButtonItem>& leftBarButtonItem();
    const std::shared_ptr<sf::UIBarButtonItem>& rightBarButtonItem();

    void loadView() override;
    void loadRequest(const sf::URLRequest& request);
    void viewDidLoad() override;
    void setupNavigationBar();
    void viewWillDisappear(bool animated) override;

    void webViewProgress(sf::WebViewProgress& progress, float fraction) override;
    void webViewDidStartLoad(sf::UIWebView&) override { }
    void webViewDidFinishLoad(sf::UIWebView& webView) override;

    void backButtonClicked();
    void shareButtonClicked();
    // The share sheet's own completion: the code is read and nothing follows.
    void shareSheetDidFinish(const sf::ShareResponse& response) override;
    // 200 "分享成功", 5052 nothing, anything else "分享失败". Nothing calls it.
    void didFinishShareInShakeView(const sf::ShareResponse& response);
    // Incoming addresses for the share services.
    bool application(const std::string& url, const std::string& sourceApplication);
    bool application(const std::string& url);

    std::string className() const override { return "CommonWebViewController"; }

private:
    std::shared_ptr<sf::UIWebView> m_webView;
    std::shared_ptr<sf::WebViewProgress> m_progress;
    std::shared_ptr<sf::WebViewProgressView> m_progressView;
    std::shared_ptr<sf::UIBarButtonItem> m_leftBarButtonItem;
    std::shared_ptr<sf::UIBarButtonItem> m_rightBarButtonItem;
};

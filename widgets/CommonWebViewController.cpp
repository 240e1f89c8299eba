/*
 * Shows one web page as this controller's view and manages the navigation bar around it. The
 * constructor only stores the request, the address and the bar item looks. loadView makes the web
 * view and starts the load, and viewDidLoad fills the navigation item and adds a progress strip to
 * the navigation bar. The web view's delegate is a progress object, with this controller set as
 * both its proxy web delegate and its progress delegate, so progress updates and finished loads
 * reach this controller and retitle the screen from the page's document.title. The right item
 * fills the shared share sheet from shareBeanDic and presents it.
 */
#include "widgets/CommonWebViewController.h"

#include "CommonProject/Src/Helper/Settings.h"
#include "ui/controllers/UINavigationBar.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/UIAlertView.h"

CommonWebViewController::CommonWebViewController(const std::string& address, const std::string& leftTitle,
    std::shared_ptr<sf::UIImage> leftImage, const std::string& rightTitle,
    std::shared_ptr<sf::UIImage> rightImage)
    : request(sf::URLRequest::requestWithURL(address))
    , shareURL(address)
    , leftBarButtonTitle(leftTitle)
    , rightBarButtonTitle(rightTitle)
    , leftBarButtonImage(std::move(leftImage))
    , rightBarButtonImage(std::move(rightImage))
{
}

const std::shared_ptr<sf::UIWebView>& CommonWebViewController::webView()
{
    if (!m_webView) {
        m_webView = std::make_shared<sf::UIWebView>(sf::UIScreen::mainScreen().bounds());
        // The delegate is the progress object, not the controller; calling progress() here also
        // creates that object on first use.
        m_webView->setWebDelegate(progress());
        m_webView->setScalesPageToFit(true);
    }
    return m_webView;
}

const std::shared_ptr<sf::WebViewProgress>& CommonWebViewController::progress()
{
    if (!m_progress) {
        auto self = sf::sharedFrom(this);
        m_progress = std::make_shared<sf::WebViewProgress>();
        m_progress->webViewProxyDelegate = std::static_pointer_cast<sf::UIWebViewDelegate>(self);
        m_progress->progressDelegate = std::static_pointer_cast<sf::WebViewProgressDelegate>(self);
    }
    return m_progress;
}

const std::shared_ptr<sf::WebViewProgressView>& CommonWebViewController::progressView()
{
    if (!m_progressView) {
        // This is the fallback frame when no navigation controller exists yet: the screen's width
        // by the standard bar height.
        sf::CGRect bar { 0, 0, sf::UIScreen::mainScreen().bounds().size.width, sf::UINavigationBar::height };
        if (auto* navigation = navigationController())
            bar = navigation->navigationBar().bounds();
        // A 2-point strip on the bar's bottom edge: for a 375-wide, 44-tall bar the frame is {0,
        // 42, 375, 2}.
        m_progressView = std::make_shared<sf::WebViewProgressView>(
            sf::CGRect { 0, bar.size.height - 2, bar.size.width, 2 });
        m_progressView->setAutoresizingMask(sf::UIViewAutoresizingFlexibleWidth | sf::UIViewAutoresizingFlexibleTopMargin);
        m_progressView->setProgress(0);
    }
    return m_progressView;
}

const std::shared_ptr<sf::UIBarButtonItem>& CommonWebViewController::leftBarButtonItem()
{
    if (!m_leftBarButtonItem) {
        // A non-null image is used instead of the title, even when the title is not empty.
        m_leftBarButtonItem = leftBarButtonImage ? sf::UIBarButtonItem::withImage(leftBarButtonImage)
                                                 : sf::UIBarButtonItem::withTitle(leftBarButtonTitle);
        m_leftBarButtonItem->setTarget(this, &CommonWebViewController::backButtonClicked);
    }
    return m_leftBarButtonItem;
}

const std::shared_ptr<sf::UIBarButtonItem>& CommonWebViewController::rightBarButtonItem()
{
    if (!m_rightBarButtonItem) {
        m_rightBarButtonItem = rightBarButtonImage ? sf::UIBarButtonItem::withImage(rightBarButtonImage)
                                                   : sf::UIBarButtonItem::withTitle(rightBarButtonTitle);
        m_rightBarButtonItem->setTarget(this, &CommonWebViewController::shareButtonClicked);
    }
    return m_rightBarButtonItem;
}

void CommonWebViewController::loadView()
{
    setView(webView());
    // The page load starts when the view is first loaded, using the request built in the
    // constructor.
    loadRequest(request);
}

void CommonWebViewController::loadRequest(const sf::URLRequest& toLoad)
{
    webView()->loadRequest(toLoad);
}

void CommonWebViewController::viewDidLoad()
{
    sf::UIViewController::viewDidLoad();
    setupNavigationBar();
}

void CommonWebViewController::setupNavigationBar()
{
    setTitle(navBarTitle);
    navigationItem().setLeftBarButtonItem(leftBarButtonItem());
    navigationItem().setRightBarButtonItem(rightBarButtonItem());
    // Without a navigation controller no progress strip is attached, though webViewProgress still
    // updates the unattached view.
    if (auto* navigation = navigationController())
        navigation->navigationBar().addSubview(progressView());
}

void CommonWebViewController::viewWillDisappear(bool animated)
{
    sf::UIViewController::viewWillDisappear(animated);
    // The member is checked directly, not through progressView(), so leaving the screen never
    // creates the strip; removing it takes it off the navigation bar that other screens share.
    if (m_progressView)
        m_progressView->removeFromSuperview();
}

void CommonWebViewController::webViewProgress(sf::WebViewProgress&, float fraction)
{
    // The fraction comes from the progress object and is animated; the title is refreshed on every
    // update, so it can appear before the load finishes.
    progressView()->setProgress(fraction, true);
    setTitle(webView()->stringByEvaluatingJavaScriptFromString("document.title"));
}

void CommonWebViewController::webViewDidFinishLoad(sf::UIWebView& web)
{
    // Stores the finished page's address, which can differ from the starting one after redirects
    // or link taps.
    shareURL = web.request().url;
    setTitle(web.stringByEvaluatingJavaScriptFromString("document.title"));
}

void CommonWebViewController::backButtonClicked()
{
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void CommonWebViewController::shareButtonClicked()
{
    // The sheet is a single shared instance, so each press rewrites its per-target content before
    // presenting.
    auto& sheet = sf::ShareSheet::shared();
    const std::string appKey = Settings::current().analyticsKey;
    sheet.setAppKey(appKey);
    const std::string img = shareBeanDic["img"].string();
    const std::string url = shareBeanDic["url"].string();
    const std::string title = shareBeanDic["title"].string();
    using T = sf::ShareTarget;
    for (T target : { T::WechatSession, T::WechatTimeline, T::TencentWeibo, T::QQ, T::Qzone, T::SinaWeibo, T::Email })
        sheet.content(target).imageURL = img;
    for (T target : { T::WechatTimeline, T::WechatSession, T::QQ, T::Qzone })
        sheet.content(target).url = url;
    for (T target : { T::TencentWeibo, T::SinaWeibo })
        sheet.content(target).imageURL = url;
    // These targets get an empty per-target title; the title read above goes to present as a
    // separate argument.
    for (T target : { T::WechatTimeline, T::WechatSession, T::QQ, T::Qzone, T::Email })
        sheet.content(target).title.clear();
    auto self = sf::sharedFrom(this);
    // Six targets are offered, with this controller as the sheet's delegate so that
    // shareSheetDidFinish receives the result.
    sheet.present(*this, appKey, title, nullptr,
        { T::WechatTimeline, T::WechatSession, T::SinaWeibo, T::QQ, T::Qzone, T::Email },
        std::static_pointer_cast<sf::ShareSheetDelegate>(self));
}

void CommonWebViewController::shareSheetDidFinish(const sf::ShareResponse& response)
{
    [[maybe_unused]] const int code = response.responseCode;
}

void CommonWebViewController::didFinishShareInShakeView(const sf::ShareResponse& response)
{
    if (response.responseCode == sf::ShareResponse::kShareCancelled)
        return;
    const bool shared = response.responseCode == sf::ShareResponse::kShareSuccess;
    auto alert = std::make_shared<sf::UIAlertView>(shared ? "成功" : "失败", shared ? "分享成功" : "分享失败", nullptr, "好",
        std::vector<std::string> {});
    alert->show();
}

bool CommonWebViewController::application(const std::string& url, const std::string&)
{
    // Returns whether the share sheet handled the address; the source application argument is
    // ignored.
    return sf::ShareSheet::shared().handleOpenURL(url);
}

bool CommonWebViewController::application(const std::string& url)
{
    return sf::ShareSheet::shared().handleOpenURL(url);
}

/*
 * Exercises UIWebView against a local WebTestServer whose fixed pages are registered in SetUp,
 * with a WebLog delegate counting what the view reports. Each test loads a page, waits until
 * isLoading turns false, then checks delegate counts, progress fractions, evaluated titles and
 * sampled pixels of a render. Teardown has an order: the view is released first, then the test
 * waits for HttpClient to have no requests in flight, and only then is the server destroyed. Other
 * tests hold image decoding with HeldDecoding, check that oversized images are refused, scroll a
 * long page through a window, read declared image sizes and load huge markup.
 */
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "WebTestServer.h"
#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "images/FormatBombs.h"
#include "images/HeldDecoding.h"
#include "support/ScreenContext.h"
#include "support/TestEnvironment.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/UIImage.h"
#include "ui/view/UIRenderer.h"
#include "ui/web/UIWebView.h"

namespace {

// Records what the web view tells its delegate.
struct WebLog : sf::UIWebViewDelegate {
    int starts { 0 };
    int finishes { 0 };
    int failures { 0 };
    int lastError { 0 };
    // One entry per resource-progress callback, so the last entry tells where progress ended.
    std::vector<double> fractions;
    void webViewDidStartLoad(sf::UIWebView&) override { ++starts; }
    void webViewDidFinishLoad(sf::UIWebView&) override { ++finishes; }
    void didFailLoadWithError(sf::UIWebView&, int error) override
    {
        ++failures;
        lastError = error;
    }
    void webViewResourcesDidChange(sf::UIWebView&, int loaded, int total) override
    {
        // A total of zero records 0 rather than dividing by zero; 1 loaded of 3 records about
        // 0.333.
        fractions.push_back(total > 0 ? double(loaded) / total : 0);
    }
};

// Paints a solid red image at scale 1 and returns its PNG bytes as a string, ready to serve as a
// response body.
std::string redPng(sf::CGSize size)
{
    auto image = sf::UIImage::imageWithSize(size, 1, [&](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::redColor());
        context.fillRect({ 0, 0, size.width, size.height });
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

// A PNG header that claims a picture of 60000 x 60000 pixels, and nothing behind it.
std::string claimedHugePng()
{
    // The length 29 is passed explicitly because the literal holds NUL bytes, and the constructor
    // without a length would stop at the first one.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\xea\x60\0\0\xea\x60\x08\x06\0\0\0", 29);
    return bytes + std::string(64, '\0');
}

// The script sets the title to "changed", so a title still reading "训练指南" after loading shows that
// scripts are not run; the stylesheet, image and link resolve against this page's address.
const char* kPage = R"(<!DOCTYPE html>
<html><head><title>训练指南</title><link rel="stylesheet" href="style.css">
<script>document.title = "changed";</script></head>
<body><h1 class="head">跳绳</h1><p>每天三组，每组一分钟。</p>
<p><img src="/pic.png" width="120" height="90"></p>
<p><a href="second.html">下一页</a></p></body></html>)";

class WebView : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The server is held in a unique_ptr so that TearDown can destroy it after the view is
        // gone and no request is still in flight.
        server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/page.html", { "text/html; charset=utf-8", kPage } },
            { "/style.css", { "text/css", "body { background-color: #00ff00; margin: 0; } .head { color: #0000ff; }" } },
            { "/pic.png", { "image/png", redPng({ 120, 90 }) } },
            { "/second.html", { "text/html", "<html><head><title>第二页</title></head><body>二</body></html>" } },
            { "/bomb.png", { "image/png", claimedHugePng() } },
            { "/bomb.html", { "text/html", "<html><body><img src=\"bomb.png\"><p>图</p></body></html>" } },
            { "/plain.txt", { "text/plain", "just text < & >" } },
            { "/binary", { "application/octet-stream", std::string("\0\1\2\3", 4) } },
            { "/broken.html", { "text/html", "<html><head><title>缺图</title></head><body><img src=\"missing.png\"><img src=\"ftp://x/y.png\"></body></html>" } },
        });
        web = std::make_shared<sf::UIWebView>(sf::CGRect { 0, 0, 375, 600 });
        log = std::make_shared<WebLog>();
        // The fixture keeps log alive through its own shared_ptr for as long as the view may call
        // it.
        web->setWebDelegate(log);
    }
    void TearDown() override
    {
        web.reset();
        runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        server.reset();
        AppTest::TearDown();
    }
    bool load(const std::string& path)
    {
        web->loadRequest(sf::URLRequest::requestWithURL(server->url(path)));
        // Returns false when loading has not ended within the limit, and callers ASSERT on that.
        return runUntil([this] { return !web->isLoading(); }, 10);
    }
    std::unique_ptr<sf::UIRenderer> render()
    {
        web->layoutIfNeeded();
        // Scale 2; the renderer is returned so callers can sample colours or write a PNG.
        auto renderer = std::make_unique<sf::UIRenderer>(web->bounds().size, 2);
        renderer->render(*web);
        return renderer;
    }

    std::unique_ptr<WebTestServer> server;
    std::shared_ptr<sf::UIWebView> web;
    std::shared_ptr<WebLog> log;
};

TEST_F(WebView, LoadsPageStyleSheetAndImageThenReportsTitle)
{
    ASSERT_TRUE(load("/page.html"));
    EXPECT_EQ(log->starts, 1);
    EXPECT_EQ(log->finishes, 1);
    EXPECT_EQ(log->failures, 0);
    ASSERT_FALSE(log->fractions.empty());
    EXPECT_DOUBLE_EQ(log->fractions.back(), 1.0);
    // The first fraction is below 1 because the page itself is counted as one of the resources.
    EXPECT_LT(log->fractions.front(), 1.0) << "the page alone is a part of what loads";
    // Three resources: the page, style.css and pic.png.
    EXPECT_EQ(web->resourcesTotal(), 3);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "训练指南") << "scripts do not run";
    // Only the title lookup answers; a general expression such as 1+1 returns an empty string.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("1+1"), "");

    auto shot = render();
    shot->writePNG(std::string(SCHOOLFIT_BINARY_DIR) + "/web-view-page.png");
    // The point (370, 150) lies at the right edge, away from the text, so it shows the body
    // background set by the sheet.
    EXPECT_EQ(shot->colorAt({ 370, 150 }), sf::UIColor::greenColor()) << "the style sheet's background";
    bool red = false;
    // The image's height on the page depends on the text laid out above it, so column x = 60 is
    // scanned from y = 60 to y = 400 in steps of 4 for any red pixel.
    for (int y = 60; y < 400 && !red; y += 4)
        red = shot->colorAt({ 60, double(y) }) == sf::UIColor::redColor();
    EXPECT_TRUE(red) << "the image is drawn";
}

TEST_F(WebView, TapOnLinkLoadsTheLinkedPage)
{
    ASSERT_TRUE(load("/page.html"));
    web->layoutIfNeeded();
    // Find the link by probing down the left side of the page.
    for (int y = 0; y < 500 && web->request().url.find("second") == std::string::npos; y += 3) {
        web->followLinkAtPoint({ 20, double(y) });
        sf::RunLoop::main().runPending();
    }
    ASSERT_TRUE(runUntil([this] { return !web->isLoading(); }, 10));
    EXPECT_EQ(web->request().url, server->url("/second.html"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "第二页");
    // Following the link adds to the history, so a back step exists.
    EXPECT_TRUE(web->canGoBack());
}

TEST_F(WebView, BadInputEndsTheProgressWithoutCrashing)
{
    struct Case {
        const char* what;
        std::string address;
        // true when the load should end in one failure callback and no finish; false for the
        // reverse.
        bool fails;
    };
    const Case cases[] = {
        { "plain text", server->url("/plain.txt"), false },
        { "binary", server->url("/binary"), false },
        { "missing page", server->url("/nothing"), true },
        { "images that do not load", server->url("/broken.html"), false },
        { "an image claiming a huge picture", server->url("/bomb.html"), false },
        { "other scheme", "ftp://127.0.0.1/page.html", true },
        { "no address", "", true },
        { "unreachable", "http://127.0.0.1:1/", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        *log = WebLog {};
        web->loadRequest(sf::URLRequest::requestWithURL(c.address));
        ASSERT_TRUE(runUntil([this] { return !web->isLoading(); }, 10));
        EXPECT_EQ(log->failures, c.fails ? 1 : 0);
        EXPECT_EQ(log->finishes, c.fails ? 0 : 1);
        ASSERT_FALSE(log->fractions.empty());
        // Every case, failed or finished, must still drive progress to exactly 1.0.
        EXPECT_DOUBLE_EQ(log->fractions.back(), 1.0);
        // Drawing whatever the load left behind must not crash.
        render();
    }
}

TEST_F(WebView, PageIsLaidOutAndDrawnWhileItsLargeImageIsDecodedOnTheQueue)
{
    WebTestServer pages({
        { "/large.html", { "text/html", "<html><body style=\"margin:0\"><p>大图</p><img src=\"large.png\"><p>下文</p></body></html>" } },
        { "/large.png", { "image/png", redPng({ 2048, 2048 }) } },
    });
    HeldDecoding held;
    web->loadRequest(sf::URLRequest::requestWithURL(pages.url("/large.html")));
    // began() turns true once decoding of large.png has started and is being held back.
    ASSERT_TRUE(runUntil([&] { return held.began(); }, 10));

    // The image is being decoded and the page is already laid out and drawn without it.
    EXPECT_TRUE(web->isLoading());
    // Only the page has been counted as loaded while the image is held.
    EXPECT_EQ(web->resourcesLoaded(), 1);
    auto before = render();
    const sf::CGFloat heightWithout = web->pageHeight();
    EXPECT_GT(heightWithout, 0);
    // Less than the image's 2048 height, so the page was laid out without the picture.
    EXPECT_LT(heightWithout, 2048);
    EXPECT_NE(before->colorAt({ 100, 100 }), sf::UIColor::redColor());

    held.release();
    ASSERT_TRUE(runUntil([this] { return !web->isLoading(); }, 20));
    // The decoding ran on a thread other than the test's own.
    EXPECT_NE(held.thread(), std::this_thread::get_id());
    EXPECT_EQ(log->finishes, 1);
    // Landed: the page is laid out again around the picture and draws it.
    auto after = render();
    // Now taller than 2048, because the picture takes its room on the page.
    EXPECT_GT(web->pageHeight(), 2048);
    EXPECT_EQ(after->colorAt({ 100, 100 }), sf::UIColor::redColor());
}

TEST_F(WebView, PageImageBombsOfEveryFormatAreRefusedBeforeDecoding)
{
    WebTestServer pages({
        { "/bombs.html", { "text/html", "<html><body><img src=\"a.bmp\"><img src=\"b.tif\"><img src=\"c.ico\"><p>图</p></body></html>" } },
        { "/a.bmp", { "image/bmp", format_bombs::bmp() } },
        { "/b.tif", { "image/tiff", format_bombs::tiff() } },
        { "/c.ico", { "image/x-icon", format_bombs::ico() } },
    });
    // The refused count is global, so only the rise during this load is checked.
    const std::size_t refusedBefore = sf::refusedImageCount();
    web->loadRequest(sf::URLRequest::requestWithURL(pages.url("/bombs.html")));
    ASSERT_TRUE(runUntil([this] { return !web->isLoading(); }, 10));
    EXPECT_EQ(log->finishes, 1);
    // Four is the page plus all three images, which count as loaded even though they are refused.
    EXPECT_EQ(web->resourcesLoaded(), 4);
    // The BMP and TIFF stop at the size check; the icon's reader stops at its header.
    EXPECT_EQ(sf::refusedImageCount() - refusedBefore, 2u);
    EXPECT_LT(web->pageHeight(), 200) << "no picture takes room on the page";
}

TEST_F(WebView, LongPageScrollsLikeAScrollViewAndDrawsWhatIsInView)
{
    std::string page = "<html><body style=\"margin:0\">";
    // Sixty paragraphs push the 200-point red block far below the view, so y = 590 is not red
    // before scrolling.
    for (int i = 0; i < 60; ++i)
        page += "<p>第" + std::to_string(i) + "段：每天坚持锻炼，身体更健康。</p>";
    page += "<div style=\"background-color:#ff0000;height:200px\"></div></body></html>";
    web->loadHTMLString(page, "http://127.0.0.1/");
    web->layoutIfNeeded();
    ASSERT_GT(web->contentSize().height, 2000);
    EXPECT_NE(render()->colorAt({ 100, 590 }), sf::UIColor::redColor());

    // With a manual clock, advance(2) runs the scroll that follows the drag without waiting on
    // real time.
    sf::RunLoop::main().useManualClock(true);
    auto window = std::make_shared<sf::UIWindow>(sf::CGRect { 0, 0, 375, 667 });
    window->addSubview(web);
    window->makeKeyAndVisible();
    // Drags from (200, 500) up by 300 points in 12 steps; an offset above 250 means the page
    // followed most of the drag.
    ScreenContext(window).drag({ 200, 500 }, { 0, -300 }, 12);
    sf::RunLoop::main().advance(2);
    EXPECT_GT(web->contentOffset().y, 250) << "a drag moves the page";

    // At the largest offset the red block at the end of the page lies at the bottom of the view,
    // where y = 590 is sampled.
    web->setContentOffset(web->maximumContentOffset());
    EXPECT_EQ(render()->colorAt({ 100, 590 }), sf::UIColor::redColor()) << "the end of the page is drawn in view";
    web->removeFromSuperview();
}

TEST(WebImageBounds, ReadsTheDeclaredSizeWithoutDecoding)
{
    EXPECT_EQ(sf::declaredImageSize(redPng({ 120, 90 })), (sf::CGSize { 120, 90 }));
    // The claimed size is reported as declared, which is what lets a page refuse it before any
    // decoding.
    EXPECT_EQ(sf::declaredImageSize(claimedHugePng()), (sf::CGSize { 60000, 60000 }));
    auto jpeg = sf::UIImage::imageWithSize({ 33, 17 }, 1, [](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::blueColor());
        context.fillRect({ 0, 0, 33, 17 });
    })->jpegData(0.8);
    EXPECT_EQ(sf::declaredImageSize(std::string(jpeg.begin(), jpeg.end())), (sf::CGSize { 33, 17 }));
    // Markup and a header too short to hold a size both yield no value.
    EXPECT_FALSE(sf::declaredImageSize("<svg/>"));
    EXPECT_FALSE(sf::declaredImageSize(std::string("\xff\xd8\xff", 3)));
}

TEST_F(WebView, HugeAndDeeplyNestedMarkupIsCutToWhatCanBeShown)
{
    std::string deep = "<html><head><title>深</title></head><body>";
    // 200000 unclosed div and span pairs; the load is synchronous, so isLoading is already false
    // on the next line.
    for (int i = 0; i < 200000; ++i)
        deep += "<div><span>";
    deep += "底</body></html>";
    web->loadHTMLString(deep, "http://127.0.0.1/");
    EXPECT_FALSE(web->isLoading());
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "深");
    render();

    // Eleven MiB of one letter inside a paragraph must still lay out to a positive page height.
    std::string huge(11 * 1024 * 1024, 'a');
    huge.insert(0, "<html><body><p>");
    web->loadHTMLString(huge, "http://127.0.0.1/");
    EXPECT_FALSE(web->isLoading());
    web->layoutIfNeeded();
    EXPECT_GT(web->pageHeight(), 0);
}

} // namespace

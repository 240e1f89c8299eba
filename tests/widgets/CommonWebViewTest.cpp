/*
 * Checks CommonWebViewController, a pushed screen that loads a page in a web view. It shows load
 * progress in a bar on the navigation bar, takes its title from the page and offers a share sheet.
 * The fixture serves an HTML page with a stylesheet and a PNG, plus a page without a title
 * element. open() pushes the screen for a path, and waitForPage() runs the loop until the web view
 * stops loading. Sharing is checked through the shared AlertCenter and ShareSheet, whose top alert
 * and per-target content the tests read directly. TearDown drops the screen and waits for
 * in-flight requests before the server stops.
 */
#include "WebTestServer.h"
#include "WidgetsFixture.h"

#include "foundation/HttpClient.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/overlays/ShareSheet.h"
#include "widgets/CommonWebViewController.h"

namespace widgets_test {
namespace {

// A solid blue 200 x 120 PNG for the page's img tag, so the screenshot can be searched for blue.
std::string bluePng()
{
    auto image = sf::UIImage::imageWithSize({ 200, 120 }, 1, [](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::blueColor());
        context.fillRect({ 0, 0, 200, 120 });
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

class WebScreen : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        // guide.html loads guide.css and guide.png by relative URL, giving the three resources
        // counted later.
        server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/guide.html", { "text/html", R"(<html><head><title>跳绳训练指南</title>
<link rel="stylesheet" href="guide.css"></head><body><h1>跳绳</h1>
<p class="lead">双脚并拢，手腕发力，每组一分钟，组间休息三十秒。</p><img src="guide.png"></body></html>)" } },
            { "/guide.css", { "text/css", "h1 { color: #43d8de; } .lead { color: #5e5e5e; font-size: 15px; }" } },
            { "/guide.png", { "image/png", bluePng() } },
            { "/untitled.html", { "text/html", "<html><body>无标题</body></html>" } },
        });
    }
    void TearDown() override
    {
        screen.reset();
        AppTest::runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        server.reset();
        WidgetsTest::TearDown();
    }

    void open(const std::string& path, std::shared_ptr<sf::UIImage> leftImage = sf::UIImage::imageNamed("Arrow-0"))
    {
        // Passes an empty string as the second argument and null as the last. The fourth
        // argument's text is what the share tests tap.
        screen = std::make_shared<CommonWebViewController>(server->url(path), "", leftImage, "分享", nullptr);
        navigation->pushViewController(screen, true);
    }
    bool waitForPage()
    {
        // Waits, with a limit of 10, for loading to stop. It returns false on timeout, which is
        // why callers ASSERT on it.
        return AppTest::runUntil([this] { return !screen->webView()->isLoading(); }, 10);
    }

    std::unique_ptr<WebTestServer> server;
    std::shared_ptr<CommonWebViewController> screen;
};

TEST_F(WebScreen, LoadsThePageWithProgressTitleAndImage)
{
    open("/guide.html");
    // The title stays empty until the page's title element has been read.
    EXPECT_EQ(screen->title(), "") << "no title before the page reports one";
    advance(1);
    ASSERT_TRUE(screen->progressView()->superview());
    EXPECT_EQ(screen->progressView()->superview(), &navigation->navigationBar());
    // The bar is full width (375) and sits in the bottom 2 points of the navigation bar.
    EXPECT_EQ(screen->progressView()->frame(), sf::CGRect(0, navigation->navigationBar().bounds().size.height - 2, 375, 2));
    ASSERT_TRUE(waitForPage());
    advance(1);
    // After the load plus one more second, both the progress model and its view are at 1.
    EXPECT_FLOAT_EQ(screen->progress()->progress(), 1.0f);
    EXPECT_FLOAT_EQ(screen->progressView()->progress(), 1.0f);
    EXPECT_EQ(screen->title(), "跳绳训练指南");
    EXPECT_EQ(screen->shareURL, server->url("/guide.html"));
    // Three resources: the page, its stylesheet and its image.
    EXPECT_EQ(screen->webView()->resourcesTotal(), 3);

    ASSERT_TRUE(writeScreenshot("widgets-web-page.png"));
    bool blue = false;
    // Scans column 50 every 4 points from y 64 down to 667. Any blue pixel means the image was
    // drawn, wherever the layout put it.
    for (int y = 64; y < 667 && !blue; y += 4)
        blue = colorAt({ 50, double(y) }) == sf::UIColor::blueColor();
    EXPECT_TRUE(blue) << "the page's image is drawn";
}

TEST_F(WebScreen, PageWithoutTitleLeavesTheTitleEmpty)
{
    open("/untitled.html");
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(screen->title(), "");
    EXPECT_FLOAT_EQ(screen->progress()->progress(), 1.0f);
}

TEST_F(WebScreen, BarItemsShowImageOverTitleAndLeaveTheScreen)
{
    auto arrow = sf::UIImage::imageNamed("Arrow-0");
    ASSERT_TRUE(arrow);
    screen = std::make_shared<CommonWebViewController>(server->url("/untitled.html"), "返回", arrow, "分享", arrow);
    navigation->pushViewController(screen, true);
    advance(1);
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->image(), arrow);
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem()->image(), arrow);
    // With an image given, the left item shows no title even though a title was passed.
    EXPECT_EQ(screen->navigationItem().leftBarButtonItem()->title(), "");
    ctx.tap(*navigation->navigationBar().leftView());
    advance(1);
    EXPECT_EQ(navigation->topViewController(), opener.get());
    // Popping the screen also takes the progress bar off the navigation bar.
    EXPECT_FALSE(screen->progressView()->superview()) << "the bar leaves with the screen";
}

TEST_F(WebScreen, ShareSheetOffersSixTargetsThatShareNothing)
{
    open("/guide.html");
    ASSERT_TRUE(waitForPage());
    advance(1);
    // Set after the page has loaded. The title key becomes the sheet's title, and the url and img
    // keys feed the per-target content.
    screen->shareBeanDic = sf::Value::dictionary({ { "title", "一起来跳绳" }, { "url", "http://example.com/a" }, { "img", "http://example.com/i.png" } });
    ASSERT_TRUE(ctx.tap("分享"));
    const auto* sheet = sf::AlertCenter::shared().top();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, "一起来跳绳");
    // Six targets followed by a cancel button.
    EXPECT_EQ(sheet->buttons, (std::vector<std::string> { "微信朋友圈", "微信好友", "新浪微博", "QQ", "QQ空间", "邮件", "取消" }));
    auto& share = sf::ShareSheet::shared();
    EXPECT_EQ(share.content(sf::ShareTarget::QQ).url, "http://example.com/a");
    EXPECT_EQ(share.content(sf::ShareTarget::SinaWeibo).imageURL, "http://example.com/a");
    EXPECT_EQ(share.content(sf::ShareTarget::Email).imageURL, "http://example.com/i.png");
    writeScreenshot("widgets-web-share.png");

    // Pressing a target leaves a result alert on top, checked by its title and a phrase in its
    // message.
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("微信好友"));
    const auto* alert = sf::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "未分享");
    EXPECT_NE(alert->message.find("没有分享任何内容"), std::string::npos);
}

TEST_F(WebScreen, ShareWithoutContentOpensEmpty)
{
    open("/untitled.html");
    // Calls the button action directly with no share content set: the text and url come out empty.
    screen->shareButtonClicked();
    EXPECT_EQ(sf::ShareSheet::shared().presentedText(), "");
    EXPECT_EQ(sf::ShareSheet::shared().content(sf::ShareTarget::QQ).url, "");
    ASSERT_TRUE(sf::AlertCenter::shared().pressButton("取消"));
    // Cancel closes the sheet and leaves no alert behind.
    EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
}

TEST_F(WebScreen, ShareResultAlerts)
{
    open("/untitled.html");
    struct Case {
        int code;
        const char* title;
    };
    // Codes 200 and 1 each give a one-button alert with their own title; code 5052 gives none. An
    // empty title in the table marks that no-alert case.
    for (const Case& c : { Case { 200, "成功" }, Case { 5052, "" }, Case { 1, "失败" } }) {
        // Clears earlier alerts so each case sees only its own.
        sf::AlertCenter::shared().reset();
        sf::ShareResponse response;
        response.responseCode = c.code;
        screen->didFinishShareInShakeView(response);
        if (*c.title == 0) {
            EXPECT_FALSE(sf::AlertCenter::shared().hasAlert());
            continue;
        }
        ASSERT_TRUE(sf::AlertCenter::shared().top());
        EXPECT_EQ(sf::AlertCenter::shared().top()->title, c.title);
        EXPECT_EQ(sf::AlertCenter::shared().top()->buttons, std::vector<std::string> { "好" });
    }
}

} // namespace
} // namespace widgets_test

// Pages built to cost the web view without end: it must stay responsive and show them.
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "WebTestServer.h"
#include "foundation/HttpClient.h"
#include "support/TestEnvironment.h"
#include "ui/view/UIRenderer.h"
#include "ui/web/HtmlLimits.h"
#include "ui/web/UIWebView.h"

namespace {

// Nests depth single-cell tables, each inside the only cell of the one around it, and puts inside
// in the innermost cell; depth 2 yields
// <table><tr><td><table><tr><td>inside</td></tr></table></td></tr></table> inside the body.
std::string nestedTables(int depth, const std::string& inside)
{
    std::string html = "<html><head><title>表</title></head><body style=\"margin:0\">";
    for (int i = 0; i < depth; ++i)
        html += "<table><tr><td>";
    html += inside;
    for (int i = 0; i < depth; ++i)
        html += "</td></tr></table>";
    return html + "</body></html>";
}

std::size_t occurrences(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    // Searching resumes one character past each match's start, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// A chain of sheets, each importing the next; sheet i colours class "c<i>".
std::map<std::string, WebTestServer::Body> pages()
{
    // self.css imports itself twice, once by absolute url() and once by a relative string, and
    // gives the paragraph the green background that topLeft samples.
    std::map<std::string, WebTestServer::Body> bodies {
        { "/self.css", { "text/css", "@import url('/self.css'); @import 'self.css'; body { margin: 0 } p { margin: 0; background-color: #00ff00 }" } },
        { "/self.html",
            { "text/html", "<html><head><title>自引</title><link rel=\"stylesheet\" href=\"self.css\"></head><body><p>正文</p></body></html>" } },
        { "/chain.html", { "text/html", "<html><head><title>链</title><link rel=\"stylesheet\" href=\"c0.css\"></head><body><p>链</p></body></html>" } },
        { "/tables.html", { "text/html", nestedTables(30, "底") } },
    };
    // Each sheet c<i> imports the next one and also c0 again; c11 imports c12.css, which the
    // server does not serve.
    for (int i = 0; i < 12; ++i)
        bodies["/c" + std::to_string(i) + ".css"]
            = { "text/css", "@import url('c" + std::to_string(i + 1) + ".css'); @import url('c0.css'); .c" + std::to_string(i) + " { color: #123456 }" };
    return bodies;
}

class WebViewHostilePage : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A 375 by 600 view with no window; it is laid out and rendered by hand.
        web = std::make_shared<sf::UIWebView>(sf::CGRect { 0, 0, 375, 600 });
    }
    void TearDown() override
    {
        web.reset();
        // Waits up to the limit of 5 for HttpClient to finish every request, so none is still open
        // when the base teardown runs and the server member is destroyed.
        runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        AppTest::TearDown();
    }
    bool load(const std::string& path)
    {
        web->loadRequest(sf::URLRequest::requestWithURL(server.url(path)));
        // False when loading has not ended within the limit of 20; tests ASSERT on it.
        return runUntil([this] { return !web->isLoading(); }, 20);
    }
    std::size_t asked(const std::string& path) const
    {
        // Counts requests for exactly this path in the server's log, so a sheet fetched twice
        // counts 2.
        auto all = server.asked();
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), path));
    }
    sf::UIColor topLeft()
    {
        // Layout, rendering at scale 1 and sampling (2, 2): with body and paragraph margins at
        // zero, that point falls inside the first paragraph.
        web->layoutIfNeeded();
        sf::UIRenderer renderer(web->bounds().size, 1);
        renderer.render(*web);
        return renderer.colorAt({ 2, 2 });
    }

    // Built from pages() when the fixture is constructed, before SetUp runs.
    WebTestServer server { pages() };
    std::shared_ptr<sf::UIWebView> web;
};

TEST_F(WebViewHostilePage, SheetThatImportsItselfIsReadOnceAndThePageShows)
{
    ASSERT_TRUE(load("/self.html"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "自引");
    // Once, although self.css is reached through the link and through two imports of itself.
    EXPECT_EQ(asked("/self.css"), 1u);
    EXPECT_EQ(topLeft(), sf::UIColor::greenColor());
}

TEST_F(WebViewHostilePage, ImportsStopEightSheetsDeepAndEachSheetIsFetchedOnce)
{
    ASSERT_TRUE(load("/chain.html"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "链");
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // c0 to c7 are fetched once each, though every sheet imports c0 again; c8 and later are
        // never asked for.
        EXPECT_EQ(asked("/c" + std::to_string(i) + ".css"), i < 8 ? 1u : 0u);
    }
}

TEST_F(WebViewHostilePage, DeeplyNestedTablesAreCutAndThePageShows)
{
    ASSERT_TRUE(load("/tables.html"));
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString("document.title"), "表");
    web->layoutIfNeeded();
    EXPECT_GT(web->pageHeight(), 0);
    sf::UIRenderer renderer(web->bounds().size, 2);
    renderer.render(*web);
    // Writes the render into the build directory for inspection; the test stops if the file cannot
    // be written.
    ASSERT_TRUE(renderer.writePNG(std::string(SCHOOLFIT_BINARY_DIR) + "/web-nested-tables.png"));
    // The innermost text is drawn, inside the tables that were kept.
    int inked = 0;
    // Counts non-white samples over the top 300 rows; more than 20 shows that the innermost text
    // was drawn.
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 375; ++x)
            inked += renderer.colorAt({ double(x), double(y) }) != sf::UIColor::whiteColor();
    EXPECT_GT(inked, 20);
}

TEST(WebPageLimits, TablesNestOnlySoDeepAndManyNestedTablesEndThePage)
{
    const sf::HtmlLimits limits;
    std::string cut = limits.apply(nestedTables(30, "底"));
    // After apply only maxTableDepth table openings remain, yet the innermost text is kept.
    EXPECT_EQ(occurrences(cut, "<table>"), static_cast<std::size_t>(limits.maxTableDepth));
    EXPECT_NE(cut.find("底"), std::string::npos);

    // Side by side, each nest within the depth: together they still cost too much.
    std::string many;
    // 400 nests, each exactly at the depth limit, so the depth rule alone cuts nothing here; apply
    // still shortens the markup and keeps at least one cell's text.
    for (int i = 0; i < 400; ++i)
        many += nestedTables(limits.maxTableDepth, "格");
    std::string ended = limits.apply(many);
    EXPECT_LT(ended.size(), many.size());
    EXPECT_GT(occurrences(ended, "格"), 0u);

    // An ordinary page of tables keeps every cell.
    std::string plain = "<table>";
    // 200 rows, each holding a table two deep; all 200 inner cells must remain.
    for (int row = 0; row < 200; ++row)
        plain += "<tr><td>一</td><td>二</td><td><table><tr><td>三</td></tr></table></td></tr>";
    plain += "</table>";
    EXPECT_EQ(occurrences(limits.apply(plain), "三"), 200u);
}

} // namespace

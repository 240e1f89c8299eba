/*
 * Drives a CarouselView that pages through remote images on a timer, with the images served by a
 * local WebTestServer. The fixture serves three solid-colour PNGs at the banner's size. show()
 * builds the banner over a list of URLs, adds it to the opener's view, and waits until the shared
 * HTTP client has nothing in flight before layout. Tests then move the clock with advance() and
 * read the page control and the scroll offset. TearDown drops the banner and waits for outstanding
 * requests before it stops the server.
 */
#include "WebTestServer.h"
#include "WidgetsFixture.h"

#include "foundation/HttpClient.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/images/WebImageCache.h"
#include "widgets/CarouselView.h"

namespace widgets_test {
namespace {

// Encodes a 375 x 160 PNG filled with one colour, the same size as the banner. Sampling one pixel
// then tells which page shows.
std::string png(const sf::UIColor& colour)
{
    auto image = sf::UIImage::imageWithSize({ 375, 160 }, 1, [&](sf::CGContext& context) {
        context.setFillColor(colour);
        context.fillRect({ 0, 0, 375, 160 });
    });
    auto bytes = image->pngData();
    return std::string(bytes.begin(), bytes.end());
}

class Carousel : public WidgetsTest {
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        server = std::make_unique<WebTestServer>(std::map<std::string, WebTestServer::Body> {
            { "/0.png", { "image/png", png({ 0.9, 0.3, 0.3, 1 }) } },
            { "/1.png", { "image/png", png({ 0.2, 0.8, 0.4, 1 }) } },
            { "/2.png", { "image/png", png({ 0.3, 0.4, 0.9, 1 }) } },
        });
    }
    void TearDown() override
    {
        banner.reset();
        // Waits, with a limit of 5, for every request to finish before the server goes, so no
        // fetch is still talking to it.
        AppTest::runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        server.reset();
        WidgetsTest::TearDown();
    }
    void show(const std::vector<std::string>& images)
    {
        banner = CarouselView::initWithFrame({ 0, 80, 375, 160 }, images);
        opener->view()->addSubview(banner);
        AppTest::runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 5);
        window->layoutIfNeeded();
    }
    // Gives the page index from the horizontal offset, rounded. An offset of 750 gives page 2, and
    // 380 in mid-scroll still gives page 1.
    int shownPage() const { return static_cast<int>(std::lround(banner->scrollView().contentOffset().x / 375)); }

    std::unique_ptr<WebTestServer> server;
    std::shared_ptr<CarouselView> banner;
};

TEST_F(Carousel, StepsEveryTwoSecondsRoundTheImagesWithTheDots)
{
    show({ server->url("/0.png"), server->url("/1.png"), server->url("/2.png") });
    EXPECT_EQ(banner->pageControl().numberOfPages(), 3);
    // The dots take the bottom 15 points of the 160-point banner: 160 - 15 = 145.
    EXPECT_EQ(banner->pageControl().frame(), sf::CGRect(0, 145, 375, 15));
    EXPECT_EQ(banner->scrollView().contentSize(), (sf::CGSize { 3 * 375, 160 }));
    ASSERT_TRUE(banner->viewWithTag(102));
    EXPECT_TRUE(banner->viewWithTag(1002));
    // The timer fires at 2, 4, 6 and 8 seconds; each step then scrolls there in a short animation.
    double untilNextStep = 1.99;
    int previous = 0;
    // With three pages the steps wrap, so after page 2 comes page 0.
    for (int expected : { 1, 2, 0, 1 }) {
        advance(untilNextStep);
        EXPECT_EQ(banner->pageControl().currentPage(), previous);
        // The dots change at the tick itself; the scroll offset is checked 0.5 later, once the
        // animation has ended.
        advance(0.01);
        EXPECT_EQ(banner->pageControl().currentPage(), expected);
        advance(0.5);
        EXPECT_EQ(shownPage(), expected);
        previous = expected;
        untilNextStep = 1.49;
    }
    ASSERT_TRUE(writeScreenshot("widgets-carousel.png"));
    // The loop ends on page 1, so the green image lies under the sampled point.
    EXPECT_EQ(colorAt({ 100, 150 }), sf::UIColor(0.2, 0.8, 0.4, 1)) << "page 1's image shows";
}

TEST_F(Carousel, DragPausesAndRestingRestarts)
{
    show({ server->url("/0.png"), server->url("/1.png"), server->url("/2.png") });
    advance(1.0);
    // The drag starts after 1 second, before the first tick, and moves 250 points left from x 300
    // in 10 steps.
    ctx.drag({ 300, 160 }, { -250, 0 }, 10);
    EXPECT_FALSE(banner->isStepping()) << "the drag stopped the timer";
    advance(1.5);
    EXPECT_EQ(shownPage(), 1) << "the swipe moved one page";
    EXPECT_EQ(banner->pageControl().currentPage(), 0) << "a swipe leaves the dots";
    EXPECT_TRUE(banner->isStepping()) << "resting started a new timer";
    // Total time is 1 + 1.5 + 2 = 4.5. The restarted timer steps from the shown page 1 to page 2.
    advance(2.0);
    EXPECT_EQ(banner->pageControl().currentPage(), 2);
}

TEST_F(Carousel, EmptyListAndUnloadableImages)
{
    // With no images there are no pages, and 4.5 seconds, covering two ticks, leave the offset at
    // zero.
    show({});
    EXPECT_EQ(banner->pageControl().numberOfPages(), 0);
    advance(4.5);
    EXPECT_EQ(banner->scrollView().contentOffset(), (sf::CGPoint { 0, 0 }));
    banner->removeFromSuperview();

    // The first URL points at a port the test server does not use, so that image does not load.
    // After 2.5 seconds the banner is still expected on page 1.
    show({ "http://127.0.0.1:1/none.png", server->url("/1.png") });
    advance(2.5);
    EXPECT_EQ(shownPage(), 1) << "a page whose image does not load is passed over like any other";
}

TEST_F(Carousel, LeavingTheWindowStopsTheTimerAndFreesTheBanner)
{
    show({ server->url("/0.png"), server->url("/1.png") });
    EXPECT_TRUE(banner->isStepping());
    // Stepping follows the window: removal stops it and adding the banner back starts it again.
    banner->removeFromSuperview();
    EXPECT_FALSE(banner->isStepping());
    opener->view()->addSubview(banner);
    EXPECT_TRUE(banner->isStepping());
    // A weak pointer shows whether anything else still holds the banner once the test lets go.
    std::weak_ptr<CarouselView> weak = banner;
    banner->removeFromSuperview();
    banner.reset();
    EXPECT_TRUE(weak.expired()) << "nothing keeps a released banner alive";
    // The clock then runs past two ticks, the span in which any timer left from the banner would
    // fire.
    advance(5);
}

} // namespace
} // namespace widgets_test

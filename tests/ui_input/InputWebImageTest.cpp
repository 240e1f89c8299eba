/*
 * Tests loading images from URLs into image views and buttons through a shared image cache,
 * against a local ImageServer. Transfers run on a worker thread and finish on the main run loop,
 * so waitFor pumps that loop until a condition holds. TearDown waits until no transfer is in
 * flight. The tests check the placeholder shown first, cache hits that need no new request, failed
 * loads that keep the placeholder and are not cached, released views, the newest request winning
 * and separate slots per button state.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "InputFixture.h"
#include "foundation/HttpClient.h"
#include "support/LoopbackServer.h"
#include "ui/controls/UIButton+WebImage.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/controls/UIImageView.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/WebImageCache.h"

namespace sf::test {
namespace {

// An image server on a free local port: /red.png answers a 4 x 2 red PNG, /slow.png the same
// after a pause, /broken.png bytes that are no image, anything else 404. Counts the requests.
class ImageServer {
public:
    ImageServer()
    {
        auto red = UIImage::imageWithSize({ 4, 2 }, 1, [](CGContext& c) {
            c.setFillColor(UIColor::redColor());
            c.fillRect({ 0, 0, 4, 2 });
        });
        auto bytes = red->pngData();
        m_png.assign(bytes.begin(), bytes.end());
        m_http.server().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            // The handler runs on the server's thread, so the counter is atomic.
            ++requests;
            // Every answer starts as the red PNG; only the slow, broken and unknown paths change
            // it.
            std::string body = m_png;
            if (request.path == "/slow.png")
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            else if (request.path == "/broken.png")
                body = "not an image";
            else if (request.path != "/red.png") {
                response.status = 404;
                body = "missing";
            }
            response.set_content(body, "image/png");
        });
        m_http.start();
    }
    // The full URL of a path on the server's port.
    std::string url(const std::string& path) const { return m_http.url(path); }
    std::atomic<int> requests { 0 };

private:
    std::string m_png;
    // Last, so it stops before the members its handler reads go.
    LoopbackServer m_http;
};

class InputWebImageTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        placeholder = UIImage::imageWithSize({ 1, 1 }, 1, [](CGContext&) {});
    }
    void TearDown() override
    {
        // Waits until no transfer is in flight, so none completes after the fixture has torn down.
        waitFor([] { return HttpClient::shared().inFlight() == 0; });
        InputFixture::TearDown();
    }
    // Runs the main loop until the condition holds (the transfers run on a worker thread).
    static bool waitFor(const std::function<bool()>& condition)
    {
        // A ten-second cap, so a lost response fails the test instead of hanging it.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            RunLoop::main().runPending();
            RunLoop::main().waitForWork(0.02);
        }
        // One last pass runs work posted as the condition turned true; the final check returns
        // false on timeout.
        RunLoop::main().runPending();
        return condition();
    }

    ImageServer server;
    std::shared_ptr<UIImage> placeholder;
};

TEST_F(InputWebImageTest, PlaceholderFirstThenTheLoadedImageThenCacheHits)
{
    auto view = std::make_shared<UIImageView>();
    int completions = 0;
    setImageWithURL(view, server.url("/red.png"), placeholder, [&](std::shared_ptr<UIImage>) { ++completions; });
    // The placeholder is set at once, before any response arrives.
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    ASSERT_NE(view->image(), placeholder);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), CGSizeMake(4, 2));
    EXPECT_EQ(view->image()->pixelAt({ 1, 1 }), UIColor::redColor());

    // Another view of the same address is served from memory, at once and without a request.
    auto second = std::make_shared<UIImageView>();
    setImageWithURL(second, server.url("/red.png"), placeholder);
    // A cache hit sets the same image object at once, with no second request and no second
    // transfer.
    EXPECT_EQ(second->image(), view->image());
    EXPECT_EQ(server.requests.load(), 1);
    EXPECT_EQ(WebImageCache::shared().transferCount(), 1u);
}

TEST_F(InputWebImageTest, FailedLoadsKeepThePlaceholderAndAreNotCached)
{
    // A body that is no image and a 404 both end with a null image passed to the completion.
    for (const char* path : { "/broken.png", "/missing.png" }) {
        SCOPED_TRACE(path);
        auto view = std::make_shared<UIImageView>();
        bool done = false;
        std::shared_ptr<UIImage> result = placeholder;
        setImageWithURL(view, server.url(path), placeholder, [&](std::shared_ptr<UIImage> image) {
            done = true;
            result = image;
        });
        ASSERT_TRUE(waitFor([&] { return done; }));
        EXPECT_EQ(result, nullptr);
        EXPECT_EQ(view->image(), placeholder);
        EXPECT_EQ(WebImageCache::shared().cachedImage(server.url(path)), nullptr);
    }
}

TEST_F(InputWebImageTest, ReleasedViewIsNeverTouchedAndNewestRequestWins)
{
    auto gone = std::make_shared<UIImageView>();
    bool called = false;
    // The view is released before the slow response arrives, so its completion must not run.
    setImageWithURL(gone, server.url("/slow.png"), placeholder, [&](std::shared_ptr<UIImage>) { called = true; });
    gone.reset();

    // A view that changes its mind: the slow, older load must not replace the newer one.
    auto view = std::make_shared<UIImageView>();
    setImageWithURL(view, server.url("/slow.png"), placeholder);
    auto other = UIImage::imageWithSize({ 2, 2 }, 1, [](CGContext&) {});
    // An empty URL sets the given image at once, and the older slow load still in flight must not
    // overwrite it.
    setImageWithURL(view, "", other);
    EXPECT_EQ(view->image(), other);

    ASSERT_TRUE(waitFor([] { return HttpClient::shared().inFlight() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(view->image(), other);
    // The two slow loads share one URL and so one transfer, and the empty URL sends no request.
    EXPECT_EQ(server.requests.load(), 1); // both waited on one transfer
}

TEST_F(InputWebImageTest, ButtonStatesLoadIntoTheirOwnSlots)
{
    auto button = std::make_shared<UIButton>(UIButtonType::Custom);
    setImageWithURL(button, server.url("/red.png"), UIControlStateNormal, placeholder);
    // The image and background image of one state are separate slots, each loaded from the same
    // URL.
    setBackgroundImageWithURL(button, server.url("/red.png"), UIControlStateNormal);
    EXPECT_EQ(button->imageForState(UIControlStateNormal), placeholder);
    ASSERT_TRUE(waitFor([&] { return button->backgroundImageForState(UIControlStateNormal) != nullptr; }));
    EXPECT_NE(button->imageForState(UIControlStateNormal), placeholder);
    // Both slots end up holding the same cached image object.
    EXPECT_EQ(button->imageForState(UIControlStateNormal), button->backgroundImageForState(UIControlStateNormal));
}

} // namespace
} // namespace sf::test

/*
 * Checks the limits on images fetched by URL into a UIImageView. Files too large to fetch or to
 * decode leave the placeholder, and decoding runs off the main thread. SetUp swaps the shared
 * ImageDecodeQueue's decoder for one that counts calls before decoding as usual, so a test can
 * show that a refused image never reached it. The fixture's server holds a small green PNG, a PNG
 * that would decode to 4100 x 4100 pixels, one padded past the byte limit, and three other
 * formats. TearDown waits for in-flight requests before the server stops.
 */
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "WebTestServer.h"
#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "images/FormatBombs.h"
#include "support/ImageBomb.h"
#include "support/TestEnvironment.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/controls/UIImageView.h"
#include "ui/graphics/CGContext.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/ImageDecodeQueue.h"
#include "ui/images/UIImage.h"
#include "ui/images/WebImageCache.h"

namespace {

std::string greenPng()
{
    auto bytes = sf::UIImage::imageWithSize({ 8, 6 }, 1, [](sf::CGContext& context) {
        context.setFillColor(sf::UIColor::greenColor());
        context.fillRect({ 0, 0, 8, 6 });
    })->pngData();
    return std::string(bytes.begin(), bytes.end());
}

class RemoteImageLimits : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // A 1 x 1 image with nothing drawn. Tests compare it by pointer, so its identity alone
        // marks "still the placeholder".
        placeholder = sf::UIImage::imageWithSize({ 1, 1 }, 1, [](sf::CGContext&) {});
        // Every decode is counted; the usual decoding does the work.
        sf::ImageDecodeQueue::shared().setDecoder([this](const std::string& bytes) {
            // Atomic because the decoder is called off the main thread, as the third test checks.
            ++decodes;
            return sf::UIImage::imageWithData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
        });
    }
    void TearDown() override
    {
        runUntil([] { return sf::HttpClient::shared().inFlight() == 0; }, 10);
        AppTest::TearDown();
    }

    static sf::UIColor pixel(const std::shared_ptr<sf::UIImage>& image)
    {
        // Reads pixel (1, 1), inside the 8 x 6 image. A null image gives clear, which never equals
        // green.
        return image ? image->pixelAt({ 1, 1 }) : sf::UIColor::clearColor();
    }

    // Built as a member initialiser, so the server is running before SetUp and before any test
    // body.
    WebTestServer server { {
        { "/ok.png", { "image/png", greenPng() } },
        { "/bomb.png", { "image/png", imageBombPng(4100, 4100) } },
        // Decodable and modest in size, but over the byte limit.
        { "/heavy.png", { "image/png", greenPng() + std::string(5 * 1024 * 1024, '\0') } },
        // Headers the fetch cannot read: only the decoding's own check stands in their way.
        { "/bomb.bmp", { "image/png", format_bombs::bmp() } },
        { "/bomb.tif", { "image/png", format_bombs::tiff() } },
        { "/bomb.ico", { "image/png", format_bombs::ico() } },
    } };
    std::shared_ptr<sf::UIImage> placeholder;
    std::atomic<int> decodes { 0 };
};

TEST_F(RemoteImageLimits, ImagesOverTheLimitsLeaveThePlaceholderAndAreNeverDecoded)
{
    // Keeps the bomb under 64 KB, so only its decoded size, not its download size, can get it
    // refused.
    ASSERT_LT(imageBombPng(4100, 4100).size(), 64u * 1024); // small to fetch, 64 MB to decode
    for (const char* path : { "/bomb.png", "/heavy.png" }) {
        SCOPED_TRACE(path);
        auto view = std::make_shared<sf::UIImageView>();
        bool done = false;
        std::shared_ptr<sf::UIImage> loaded = placeholder;
        // The completion stores whatever image it is handed; a refused fetch hands it null.
        sf::setImageWithURL(view, server.url(path), placeholder, [&](std::shared_ptr<sf::UIImage> image) {
            done = true;
            loaded = image;
        });
        ASSERT_TRUE(runUntil([&] { return done; }, 10));
        EXPECT_EQ(loaded, nullptr);
        EXPECT_EQ(view->image(), placeholder);
        // Nothing is cached under the refused URL, so a later request cannot pick up a bad image.
        EXPECT_EQ(sf::WebImageCache::shared().cachedImage(server.url(path)), nullptr);
    }
    // Neither oversize file reached the counting decoder.
    EXPECT_EQ(decodes.load(), 0);

    // An image within the limits still shows.
    auto view = std::make_shared<sf::UIImageView>();
    sf::setImageWithURL(view, server.url("/ok.png"), placeholder);
    ASSERT_TRUE(runUntil([&] { return view->image() != placeholder; }, 10));
    EXPECT_EQ(pixel(view->image()), sf::UIColor::greenColor());
    // Exactly one decode, for the one image that shows.
    EXPECT_EQ(decodes.load(), 1);
}

TEST_F(RemoteImageLimits, AvatarBombsOfEveryFormatAreRefusedBeforeDecoding)
{
    // The refusal count is shared across tests, so only the change from here is checked.
    const std::size_t refusedBefore = sf::refusedImageCount();
    // All three are served with a PNG content type, so the type gives no hint of the real format.
    for (const char* path : { "/bomb.bmp", "/bomb.tif", "/bomb.ico" }) {
        SCOPED_TRACE(path);
        auto view = std::make_shared<sf::UIImageView>();
        bool done = false;
        std::shared_ptr<sf::UIImage> loaded = placeholder;
        sf::setImageWithURL(view, server.url(path), placeholder, [&](std::shared_ptr<sf::UIImage> image) {
            done = true;
            loaded = image;
        });
        ASSERT_TRUE(runUntil([&] { return done; }, 10));
        EXPECT_EQ(loaded, nullptr);
        EXPECT_EQ(view->image(), placeholder);
    }
    // The BMP and TIFF stop at the size check; the icon's reader stops at its header.
    EXPECT_EQ(sf::refusedImageCount() - refusedBefore, 2u);
}

TEST_F(RemoteImageLimits, DecodingRunsOffTheMainThreadAndAViewGoneMeanwhileIsNotTouched)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> decoding { false };
    std::thread::id decoder;
    // The replacement decoder records its thread, then blocks on the shared future, with a limit
    // of 10, until the test releases it. This holds the decode open while the main loop is
    // checked.
    sf::ImageDecodeQueue::shared().setDecoder([&, released](const std::string& bytes) {
        decoder = std::this_thread::get_id();
        decoding = true;
        released.wait_for(std::chrono::seconds(10));
        return sf::UIImage::imageWithData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    });

    auto view = std::make_shared<sf::UIImageView>();
    auto gone = std::make_shared<sf::UIImageView>();
    bool goneCompleted = false;
    sf::setImageWithURL(view, server.url("/ok.png"), placeholder);
    // Both views ask for the same URL. Only gone has a completion, and it must never run.
    sf::setImageWithURL(gone, server.url("/ok.png"), placeholder, [&](std::shared_ptr<sf::UIImage>) { goneCompleted = true; });
    ASSERT_TRUE(runUntil([&] { return decoding.load(); }, 10));

    // While the picture is being decoded the main thread goes on with its work.
    bool ran = false;
    sf::RunLoop::main().post([&] { ran = true; });
    // A posted task runs within 2 while the decode is blocked, so the main loop is not waiting on
    // it.
    EXPECT_TRUE(runUntil([&] { return ran; }, 2));
    EXPECT_EQ(view->image(), placeholder);
    // Drops the only reference to gone while its decode is still pending.
    gone.reset();

    // Unblocks the decoder so both fetches can finish.
    release.set_value();
    ASSERT_TRUE(runUntil([&] { return view->image() != placeholder; }, 10));
    EXPECT_EQ(pixel(view->image()), sf::UIColor::greenColor());
    // The decode ran on a thread other than the test's main thread.
    EXPECT_NE(decoder, std::this_thread::get_id());
    EXPECT_FALSE(goneCompleted);
}

} // namespace

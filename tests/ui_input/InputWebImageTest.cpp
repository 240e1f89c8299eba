#include <atomic>
#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "InputFixture.h"
#include "foundation/HttpClient.h"
#include "ui/CGContext.h"
#include "ui/UIButton+WebImage.h"
#include "ui/UIButton.h"
#include "ui/UIImageView+WebImage.h"
#include "ui/UIImageView.h"
#include "ui/WebImageCache.h"

namespace sf::test {
namespace {

// A tiny HTTP/1.0 image server on a free local port, one connection at a time: /red.png answers
// a 4 x 2 red PNG, /slow.png the same after a pause, /broken.png bytes that are no image,
// anything else 404. (Plain sockets: the test program does not link the HTTP server library.)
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
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 8) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "cannot open a local port";
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ImageServer()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    std::atomic<int> requests { 0 };

private:
    void serve()
    {
        while (!m_stopping) {
            int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            ++requests;
            if (request.size() < 5) {
                ::close(client);
                continue;
            }
            std::string path = request.substr(4, request.find(' ', 4) - 4);
            std::string status = "200 OK", body = m_png;
            if (path == "/slow.png")
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            else if (path == "/broken.png")
                body = "not an image";
            else if (path != "/red.png")
                status = "404 Not Found", body = "missing";
            std::string reply = "HTTP/1.0 " + status;
            reply += "\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(body.size());
            reply += "\r\nConnection: close\r\n\r\n" + body;
            for (std::size_t sent = 0; sent < reply.size();) {
                ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    std::string m_png;
    int m_listener { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
};

class InputWebImageTest : public InputFixture {
protected:
    void SetUp() override
    {
        InputFixture::SetUp();
        WebImageCache::shared().clearMemory();
        placeholder = UIImage::imageWithSize({ 1, 1 }, 1, [](CGContext&) {});
    }
    void TearDown() override
    {
        waitFor([] { return HttpClient::shared().inFlight() == 0; });
        WebImageCache::shared().clearMemory();
        InputFixture::TearDown();
    }
    // Runs the main loop until the condition holds (the transfers run on a worker thread).
    static bool waitFor(const std::function<bool()>& condition)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            RunLoop::main().runPending();
            RunLoop::main().waitForWork(0.02);
        }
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
    EXPECT_EQ(view->image(), placeholder);
    ASSERT_TRUE(waitFor([&] { return completions == 1; }));
    ASSERT_NE(view->image(), placeholder);
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), CGSizeMake(4, 2));
    EXPECT_EQ(view->image()->pixelAt({ 1, 1 }), UIColor::redColor());

    // Another view of the same address is served from memory, at once and without a request.
    auto second = std::make_shared<UIImageView>();
    setImageWithURL(second, server.url("/red.png"), placeholder);
    EXPECT_EQ(second->image(), view->image());
    EXPECT_EQ(server.requests.load(), 1);
    EXPECT_EQ(WebImageCache::shared().transferCount(), 1u);
}

TEST_F(InputWebImageTest, FailedLoadsKeepThePlaceholderAndAreNotCached)
{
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
    setImageWithURL(gone, server.url("/slow.png"), placeholder, [&](std::shared_ptr<UIImage>) { called = true; });
    gone.reset();

    // A view that changes its mind: the slow, older load must not replace the newer one.
    auto view = std::make_shared<UIImageView>();
    setImageWithURL(view, server.url("/slow.png"), placeholder);
    auto other = UIImage::imageWithSize({ 2, 2 }, 1, [](CGContext&) {});
    setImageWithURL(view, "", other);
    EXPECT_EQ(view->image(), other);

    ASSERT_TRUE(waitFor([] { return HttpClient::shared().inFlight() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_EQ(view->image(), other);
    EXPECT_EQ(server.requests.load(), 1); // both waited on one transfer
}

TEST_F(InputWebImageTest, ButtonStatesLoadIntoTheirOwnSlots)
{
    auto button = std::make_shared<UIButton>(UIButtonType::Custom);
    setImageWithURL(button, server.url("/red.png"), UIControlStateNormal, placeholder);
    setBackgroundImageWithURL(button, server.url("/red.png"), UIControlStateNormal);
    EXPECT_EQ(button->imageForState(UIControlStateNormal), placeholder);
    ASSERT_TRUE(waitFor([&] { return button->backgroundImageForState(UIControlStateNormal) != nullptr; }));
    EXPECT_NE(button->imageForState(UIControlStateNormal), placeholder);
    EXPECT_EQ(button->imageForState(UIControlStateNormal), button->backgroundImageForState(UIControlStateNormal));
}

} // namespace
} // namespace sf::test

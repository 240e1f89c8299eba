// A command reaches the service at most once, even when its kept-alive connection dies.
#include <atomic>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "foundation/HttpClient.h"
#include "support/TestEnvironment.h"

namespace {

// Answers the first request it receives and then, on that connection and every later one,
// reads each request and closes without a reply. Counts the requests that arrive.
class ClosingServer {
public:
    // Binding to loopback with port 0 lets the system choose a free port, which getsockname then
    // reads back. Any failure throws before the thread starts.
    ClosingServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(m_listener, 8) != 0)
            throw std::runtime_error("no loopback port to listen on");
        m_port = ntohs(address.sin_port);
        // Started last, once m_listener and m_port are set.
        m_thread = std::thread([this] { serve(); });
    }
    ~ClosingServer()
    {
        // serve checks this flag between polls of at most 50 ms, so join waits at most one poll
        // after the current connection ends. The listener is closed only after the thread that
        // polls it has stopped.
        m_stopping = true;
        m_thread.join();
        ::close(m_listener);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path; }
    int requests() const { return m_requests.load(); }

private:
    // One whole request (head and Content-Length body) from the connection, or false.
    bool readRequest(int fd, std::string& pending)
    {
        char buffer[4096];
        for (;;) {
            // pending keeps bytes across calls, so a second request that arrived together with the
            // first is not lost. For example, if the head ends at index 100 and Content-Length is
            // 23, then 100 + 4 + 23 = 127 bytes make up the request, and only those are erased.
            auto end = pending.find("\r\n\r\n");
            if (end != std::string::npos) {
                std::size_t length = 0;
                auto field = pending.find("Content-Length: ");
                // Only a Content-Length inside the head counts; 16 is the length of
                // "Content-Length: ".
                if (field != std::string::npos && field < end)
                    length = std::stoul(pending.substr(field + 16));
                if (pending.size() >= end + 4 + length) {
                    pending.erase(0, end + 4 + length);
                    return true;
                }
            }
            pollfd entry { fd, POLLIN, 0 };
            // Five seconds of silence, or a closed or failed connection, ends the read.
            if (::poll(&entry, 1, 5000) <= 0)
                return false;
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void serve()
    {
        // Connections are served one at a time, on this thread.
        while (!m_stopping) {
            pollfd entry { m_listener, POLLIN, 0 };
            if (::poll(&entry, 1, 50) <= 0)
                continue;
            int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::string pending;
            while (readRequest(fd, pending)) {
                // m_requests counts every request on every connection, so only the very first one
                // overall gets a reply. Any later request closes its connection unanswered.
                if (++m_requests > 1)
                    break;
                // The body {} is two bytes, matching the Content-Length. MSG_NOSIGNAL keeps a
                // client that has already left from raising SIGPIPE.
                std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
                ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    }

    int m_listener { -1 };
    int m_port { 0 };
    // Atomic because the test thread reads it while serve writes it.
    std::atomic<int> m_requests { 0 };
    std::atomic<bool> m_stopping { false };
    std::thread m_thread;
};

using HttpClientOnce = AppTest;

TEST_F(HttpClientOnce, CommandOnAConnectionThatDiesIsReportedNotSentAgain)
{
    const struct {
        const char* what;
        std::vector<sf::HttpFormPart> form;
    } cases[] = {
        { "JSON body", {} },
        { "form upload", { { "uid", "1001", "", "" }, { "value", std::string("\x89PNG\r\n", 6), "rsImage", "image/png" } } },
    };
    for (const auto& c : cases) {
        // A new server per case, so each case starts from zero requests and a fresh connection.
        ClosingServer server;
        auto send = [&](std::vector<sf::HttpFormPart> form) {
            sf::HttpRequest request;
            request.url = server.url("login");
            request.body = R"({"phone":"13800138000"})";
            request.headers = { { "Content-Type", "application/json" } };
            request.form = std::move(form);
            // The response slot is shared with the callback, so it stays valid whatever the
            // callback's lifetime. On a timeout the default response is returned.
            auto response = std::make_shared<std::optional<sf::HttpResponse>>();
            sf::HttpClient::shared().send(request, [response](const sf::HttpResponse& r) { *response = r; });
            EXPECT_TRUE(runUntil([response] { return response->has_value(); }, 20)) << c.what;
            return response->value_or(sf::HttpResponse {});
        };
        // The first command opens the connection the second one reuses.
        auto first = send({});
        ASSERT_EQ(first.status, 200) << c.what;
        auto second = send(c.form);
        // The second command goes over the kept-alive connection, which closes unanswered, so it
        // must fail as a lost connection. A count of 2 rather than 3 shows it was not sent again.
        EXPECT_EQ(second.errorCode, sf::HttpError::NetworkConnectionLost) << c.what;
        EXPECT_EQ(server.requests(), 2) << c.what << ": the second command arrived more than once";
    }
}

} // namespace

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/NetworkReachability.h"

namespace sf {

// Failure codes in the manner of the platform's URL loading: all negative.
namespace HttpError {
constexpr int Unknown = -1;
constexpr int Cancelled = -999;
constexpr int BadURL = -1000;
constexpr int TimedOut = -1001;
constexpr int CannotFindHost = -1003;
constexpr int CannotConnectToHost = -1004;
constexpr int NetworkConnectionLost = -1005;
constexpr int BadServerResponse = -1011;
constexpr int ZeroByteResource = -1014;
constexpr int CannotDecodeContentData = -1016;
constexpr int DataLengthExceedsMaximum = -1103;
} // namespace HttpError

struct HttpFormPart {
    std::string name;
    std::string data;
    std::string fileName; // empty for a plain field
    std::string contentType; // empty for a plain field
};

struct HttpRequest {
    std::string method { "POST" };
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::vector<HttpFormPart> form; // when not empty, sent as multipart/form-data in this order
    double timeoutSeconds { 10 };
};

struct HttpResponse {
    long status { 0 };
    std::string contentType;
    std::string body;
    int errorCode { 0 }; // 0 when a response arrived; a negative HttpError otherwise
};

// One shared client: transfers run on a worker thread of their own (libcurl multi), and every
// completion is delivered on the main run loop. The worker loads libcurl itself once the start
// is over (FirstFrameGate), so requests made during the launch wait until then. Replies larger
// than the cap fail. A request other than GET and HEAD goes out at most once: when a kept-alive
// connection dies after it was sent, the transfer fails with NetworkConnectionLost rather than
// sending it again. Its reachability monitoring starts when it is made (the network at large
// until a host is named); nothing in the client reads it.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr std::size_t kMaxBodyBytes = 16 * 1024 * 1024;

    static HttpClient& shared();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::uint64_t send(HttpRequest request, Completion completion);
    // Cancels the most recently queued transfer that is still under way; its completion
    // then reports HttpError::Cancelled. Returns false when nothing is under way.
    bool cancelMostRecent();
    void cancel(std::uint64_t id);
    // Transfers whose completion has not yet run on the main thread, and work that a
    // completion handed on (an image being decoded) while it holds a token of holdOpen().
    std::size_t inFlight() const { return m_inFlight.load(); }
    std::shared_ptr<void> holdOpen()
    {
        ++m_inFlight;
        return std::shared_ptr<void>(this, [](HttpClient* client) { --client->m_inFlight; });
    }

    NetworkReachability& reachability() { return m_reachability; }

    static std::string percentEscape(const std::string& text);

    struct Transfer;

private:
    HttpClient();
    void workerLoop();
    // Ends the worker and its transfers; at exit, and again (doing nothing) when destroyed.
    void stop();
    void wakeWorker(); // with m_mutex held
    void finish(Transfer& transfer, int curlCode);

    std::thread m_worker;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Transfer>> m_incoming;
    std::vector<std::uint64_t> m_cancelled;
    std::vector<std::uint64_t> m_order; // ids under way, oldest first
    bool m_stopping { false };
    void* m_multi { nullptr }; // made by the worker once libcurl is loaded; guarded by m_mutex
    std::atomic<std::size_t> m_inFlight { 0 };
    std::uint64_t m_nextId { 1 };
    NetworkReachability m_reachability;
};

} // namespace sf

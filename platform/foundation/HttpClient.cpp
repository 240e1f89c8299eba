#include "foundation/HttpClient.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>

#include "foundation/CurlLibrary.h"
#include "foundation/FirstFrameGate.h"
#include "foundation/RunLoop.h"

namespace sf {

struct HttpClient::Transfer {
    std::uint64_t id { 0 };
    HttpRequest request;
    Completion completion;
    CURL* easy { nullptr };
    curl_mime* mime { nullptr };
    curl_slist* headers { nullptr };
    std::string body;
    // Times the request was about to go out; a command goes out once.
    int sendings { 0 };
    bool sendOnce { false };

    ~Transfer()
    {
        // Handles exist only once the worker has loaded the library.
        if (easy)
            CurlLibrary::get().easy_cleanup(easy);
        if (mime)
            CurlLibrary::get().mime_free(mime);
        if (headers)
            CurlLibrary::get().slist_free_all(headers);
    }
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user)
{
    auto* body = static_cast<std::string*>(user);
    size_t bytes = size * count;
    // Returning short makes libcurl end the transfer with a write error.
    if (body->size() + bytes > HttpClient::kMaxBodyBytes)
        return 0;
    body->append(data, bytes);
    return bytes;
}

// libcurl sends a request again when a reused connection turns out dead after it went out; a
// command the service may already have carried out must not arrive twice, so that is a failure.
int beforeSending(void* user, char*, char*, int, int)
{
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    return transfer->sendOnce && ++transfer->sendings > 1 ? CURL_PREREQFUNC_ABORT : CURL_PREREQFUNC_OK;
}

int errorCodeFor(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return 0;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::TimedOut;
    case CURLE_COULDNT_CONNECT:
        return HttpError::CannotConnectToHost;
    case CURLE_COULDNT_RESOLVE_HOST:
        return HttpError::CannotFindHost;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return HttpError::BadURL;
    // Only the body cap makes our write callback fail.
    case CURLE_WRITE_ERROR:
        return HttpError::DataLengthExceedsMaximum;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    // Only the refusal to send a command twice aborts from a callback.
    case CURLE_ABORTED_BY_CALLBACK:
        return HttpError::NetworkConnectionLost;
    default:
        return HttpError::Unknown;
    }
}

// The easy handle for a queued request, made on the worker so the main thread never waits for
// the library to load.
void prepare(const CurlLibrary& curl, HttpClient::Transfer& transfer)
{
    CURL* easy = curl.easy_init();
    transfer.easy = easy;
    const auto& req = transfer.request;
    curl.easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer.body);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    transfer.sendOnce = req.method != "GET" && req.method != "HEAD";
    curl.easy_setopt(easy, CURLOPT_PREREQFUNCTION, beforeSending);
    curl.easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
    for (const auto& [name, value] : req.headers)
        transfer.headers = curl.slist_append(transfer.headers, (name + ": ").append(value).c_str());
    // No "Expect: 100-continue" round trip for uploads.
    transfer.headers = curl.slist_append(transfer.headers, "Expect:");
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

    if (!req.form.empty()) {
        transfer.mime = curl.mime_init(easy);
        for (const auto& part : req.form) {
            curl_mimepart* field = curl.mime_addpart(transfer.mime);
            curl.mime_name(field, part.name.c_str());
            curl.mime_data(field, part.data.data(), part.data.size());
            if (!part.fileName.empty())
                curl.mime_filename(field, part.fileName.c_str());
            if (!part.contentType.empty())
                curl.mime_type(field, part.contentType.c_str());
        }
        curl.easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    } else if (req.method == "POST") {
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(req.body.size()));
    } else if (req.method != "GET") {
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    }
}

} // namespace

HttpClient& HttpClient::shared()
{
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
{
    m_worker = std::thread([this] { workerLoop(); });
    m_reachability.startMonitoring();
}

HttpClient::~HttpClient()
{
    stop();
}

void HttpClient::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        wakeWorker();
    }
    FirstFrameGate::open();
    if (m_worker.joinable())
        m_worker.join();
    m_reachability.stopMonitoring();
    std::lock_guard lock(m_mutex);
    if (m_multi)
        CurlLibrary::get().multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;
}

void HttpClient::wakeWorker()
{
    // Before the worker has its multi handle it has not yet looked at the queue.
    if (m_multi)
        CurlLibrary::get().multi_wakeup(static_cast<CURLM*>(m_multi));
}

std::uint64_t HttpClient::send(HttpRequest request, Completion completion)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);

    std::uint64_t id;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        transfer->id = id;
        m_order.push_back(id);
        m_incoming.push_back(std::move(transfer));
        ++m_inFlight;
        wakeWorker();
    }
    return id;
}

bool HttpClient::cancelMostRecent()
{
    std::uint64_t id;
    {
        std::lock_guard lock(m_mutex);
        if (m_order.empty())
            return false;
        id = m_order.back();
    }
    cancel(id);
    return true;
}

void HttpClient::cancel(std::uint64_t id)
{
    std::lock_guard lock(m_mutex);
    m_cancelled.push_back(id);
    wakeWorker();
}

void HttpClient::finish(Transfer& transfer, int curlCode)
{
    const auto& curl = CurlLibrary::get();
    HttpResponse response;
    long status = 0;
    curl.easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    char* contentType = nullptr;
    if (curl.easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        response.contentType = contentType;
    response.errorCode = curlCode < 0 ? curlCode : errorCodeFor(static_cast<CURLcode>(curlCode));
    if (response.errorCode == 0)
        response.body = std::move(transfer.body);
    {
        std::lock_guard lock(m_mutex);
        std::erase(m_order, transfer.id);
    }
    RunLoop::main().post([this, completion = std::move(transfer.completion), response = std::move(response)] {
        if (completion)
            completion(response);
        --m_inFlight;
    });
}

void HttpClient::workerLoop()
{
    // Loading libcurl takes the loader's lock, which new threads need too: the first frame
    // would wait for it.
    FirstFrameGate::wait();
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
    }
    const auto& curl = CurlLibrary::get();
    CURLM* multi = curl.multi_init();
    {
        std::lock_guard lock(m_mutex);
        m_multi = multi;
        // Setting libcurl up registered OpenSSL's exit-time cleanup after this client's own end;
        // a handler registered now runs before that cleanup, so the worker is gone by then.
        if (!m_stopping)
            std::atexit([] { HttpClient::shared().stop(); });
    }
    std::map<std::uint64_t, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<std::unique_ptr<Transfer>> incoming;
        std::vector<std::uint64_t> cancelled;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                break;
            incoming.swap(m_incoming);
            cancelled.swap(m_cancelled);
        }
        for (auto& transfer : incoming) {
            prepare(curl, *transfer);
            curl.multi_add_handle(multi, transfer->easy);
            active.emplace(transfer->id, std::move(transfer));
        }
        for (auto id : cancelled) {
            auto it = active.find(id);
            if (it == active.end())
                continue;
            curl.multi_remove_handle(multi, it->second->easy);
            finish(*it->second, HttpError::Cancelled);
            active.erase(it);
        }

        int running = 0;
        curl.multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl.multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            CURLcode result = message->data.result;
            curl.multi_remove_handle(multi, message->easy_handle);
            if (!transfer)
                continue;
            finish(*transfer, result);
            active.erase(transfer->id);
        }
        // Sleeps until a socket, curl's own next timeout or curl_multi_wakeup (send, cancel, stop).
        curl.multi_poll(multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }
    for (auto& [id, transfer] : active)
        curl.multi_remove_handle(multi, transfer->easy);
}

std::string HttpClient::percentEscape(const std::string& text)
{
    std::string result;
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 0xf];
        }
    }
    return result;
}

} // namespace sf

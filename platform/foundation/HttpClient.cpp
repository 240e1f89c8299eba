#include "foundation/HttpClient.h"

#include <algorithm>
#include <limits>
#include <map>

#include <curl/curl.h>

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
        if (easy)
            curl_easy_cleanup(easy);
        if (mime)
            curl_mime_free(mime);
        if (headers)
            curl_slist_free_all(headers);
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

} // namespace

HttpClient& HttpClient::shared()
{
    // The run loop must outlive the client, whose worker posts to it.
    RunLoop::main();
    static HttpClient client;
    return client;
}

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_worker = std::thread([this] { workerLoop(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
    if (m_worker.joinable())
        m_worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

std::uint64_t HttpClient::send(HttpRequest request, Completion completion)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->completion = std::move(completion);

    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const auto& req = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, req.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(req.timeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    transfer->sendOnce = req.method != "GET" && req.method != "HEAD";
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, beforeSending);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, transfer.get());
    for (const auto& [name, value] : req.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": ").append(value).c_str());
    // No "Expect: 100-continue" round trip for uploads.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (!req.form.empty()) {
        transfer->mime = curl_mime_init(easy);
        for (const auto& part : req.form) {
            curl_mimepart* field = curl_mime_addpart(transfer->mime);
            curl_mime_name(field, part.name.c_str());
            curl_mime_data(field, part.data.data(), part.data.size());
            if (!part.fileName.empty())
                curl_mime_filename(field, part.fileName.c_str());
            if (!part.contentType.empty())
                curl_mime_type(field, part.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    } else if (req.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, req.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(req.body.size()));
    } else if (req.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, req.method.c_str());
    }

    std::uint64_t id;
    {
        std::lock_guard lock(m_mutex);
        id = m_nextId++;
        transfer->id = id;
        m_order.push_back(id);
        m_incoming.push_back(std::move(transfer));
    }
    ++m_inFlight;
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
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
    {
        std::lock_guard lock(m_mutex);
        m_cancelled.push_back(id);
    }
    curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

void HttpClient::finish(Transfer& transfer, int curlCode)
{
    HttpResponse response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    char* contentType = nullptr;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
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
    auto* multi = static_cast<CURLM*>(m_multi);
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
            curl_multi_add_handle(multi, transfer->easy);
            active.emplace(transfer->id, std::move(transfer));
        }
        for (auto id : cancelled) {
            auto it = active.find(id);
            if (it == active.end())
                continue;
            curl_multi_remove_handle(multi, it->second->easy);
            finish(*it->second, HttpError::Cancelled);
            active.erase(it);
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, message->easy_handle);
            if (!transfer)
                continue;
            finish(*transfer, result);
            active.erase(transfer->id);
        }
        // Sleeps until a socket, curl's own next timeout or curl_multi_wakeup (send, cancel, stop).
        curl_multi_poll(multi, nullptr, 0, std::numeric_limits<int>::max(), nullptr);
    }
    for (auto& [id, transfer] : active)
        curl_multi_remove_handle(multi, transfer->easy);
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

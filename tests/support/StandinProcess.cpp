#include "support/StandinProcess.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <curl/curl.h>

namespace {

// Loading a fixture of 100,000 records takes the sanitized build most of 20 s on a busy machine.
constexpr int kStartTimeoutMs = 60000;
// The port is read with atoi from the text after this prefix, so a first line ending in ":5123"
// gives 5123.
constexpr std::string_view kBanner = "standin listening on http://127.0.0.1:";

// Reads the first line the service prints, giving up after the start time-out.
std::string firstLine(int fd)
{
    // Each poll waits only for the time left, so the whole read is bounded by the start time-out,
    // not one time-out per chunk. If the time-out passes or the child exits first, whatever
    // arrived is returned and the banner check then fails. Bytes after the newline are dropped.
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    while (line.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry { fd, POLLIN, 0 };
        if (left.count() <= 0 || poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[256];
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body)
{
    // Returning the full byte count tells libcurl every byte was taken; any other count makes it
    // abort the transfer.
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

StandinProcess::StandinProcess(std::vector<std::string> extraArguments)
{
#ifdef STANDIN_PATH
    int pipeEnds[2];
    // dup2 gives stdout a copy without the close-on-exec flag, so the write end stays open in the
    // service only as its stdout.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return;
    // Port 0 lets the service pick a free port, which is then read from its banner.
    std::vector<std::string> arguments { STANDIN_PATH, "--port", "0" };
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // execv needs writable, null-terminated char pointers; these point into arguments, which stays
    // alive until execv.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    m_pid = fork();
    if (m_pid == 0) {
        // The service must not outlive a test binary that dies.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(pipeEnds[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // 127 marks a failed execv; the child's pipe ends close with it, so the parent reads EOF
        // and the port stays 0.
        _exit(127);
    }
    // With the parent's write end closed, the read sees EOF as soon as the child's copies close,
    // instead of waiting out the whole time-out.
    close(pipeEnds[1]);
    m_output = pipeEnds[0];
    if (m_pid < 0)
        return;
    std::string line = firstLine(m_output);
    if (line.starts_with(kBanner))
        m_port = std::atoi(line.c_str() + kBanner.size());
#else
    (void)extraArguments;
#endif
}

StandinProcess::~StandinProcess()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        // Up to 200 checks 10 ms apart, about 2 s, before the forced kill; the blocking waitpid
        // then reaps the child.
        for (int i = 0; i < 200 && waitpid(m_pid, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(m_pid, &status, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
    }
    if (m_output >= 0)
        close(m_output);
}

std::string StandinProcess::baseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

bool StandinProcess::control(const std::string& command, const std::string& mode, double seconds)
{
    nlohmann::json body = { { "command", command }, { "mode", mode }, { "seconds", seconds } };
    // True only on HTTP 200; when no service is running, the status is 0.
    return post("__control", body.dump()).status == 200;
}

bool StandinProcess::fixSmsCode(const std::string& code)
{
    return post("__sms_code", nlohmann::json { { "code", code } }.dump()).status == 200;
}

nlohmann::json StandinProcess::requests()
{
    // Parsing with exceptions off gives a discarded value on a bad body; that is not an array, so
    // an empty array is returned instead.
    auto parsed = nlohmann::json::parse(get("__requests").body, nullptr, false);
    return parsed.is_array() ? parsed : nlohmann::json::array();
}

void StandinProcess::clearRequests()
{
    // The reply is ignored.
    post("__clear_requests", "");
}

void StandinProcess::reset()
{
    post("__reset", "");
}

StandinProcess::Reply StandinProcess::post(const std::string& path, const std::string& body,
    const std::string& contentType, double timeoutSeconds)
{
    return perform(path, &body, contentType, timeoutSeconds);
}

StandinProcess::Reply StandinProcess::get(const std::string& path, double timeoutSeconds)
{
    return perform(path, nullptr, {}, timeoutSeconds);
}

StandinProcess::Reply StandinProcess::perform(const std::string& path, const std::string* body,
    const std::string& contentType, double timeoutSeconds)
{
    // A null body makes a GET and sends no Content-Type header. The status stays 0 unless the
    // transfer succeeded.
    Reply reply;
    CURL* curl = curl_easy_init();
    if (!curl)
        return reply;
    std::string url = baseUrl() + path;
    std::string header = "Content-Type: " + contentType;
    curl_slist* headers = nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    if (body) {
        headers = curl_slist_append(headers, header.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        // The body is not copied here and must outlive curl_easy_perform, which the caller's
        // string does. The explicit size makes an empty body still go out as a POST of zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
    }
    // Converted to milliseconds; the default 30 seconds gives 30000.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds * 1000));
    // Stops libcurl from using signals for its time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    CURLcode code = curl_easy_perform(curl);
    reply.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
        char* type = nullptr;
        // The content-type text belongs to the handle, so it is copied before curl_easy_cleanup
        // frees it.
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        reply.contentType = type ? type : "";
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return reply;
}

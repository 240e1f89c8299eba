// Requests a second the stand-in service answers, with one client and with fifty, each on one
// kept-alive connection sending a signed "me" and waiting for its reply.
#include <atomic>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "CommonProject/Src/Helper/PreHelper.h"
#include "CommonProject/Src/Helper/Settings.h"

namespace {

// The service as a child process on a free port, for the whole run.
class Service {
public:
    Service()
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const char* path = SCHOOLFIT_BINARY_DIR "/standin/standin";
            ::execl(path, path, "--port", "0", "--request-log", "1000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        pollfd entry { out[0], POLLIN, 0 };
        while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1)
            line += c;
        ::close(out[0]);
        auto colon = line.rfind(':');
        if (colon != std::string::npos)
            m_port = std::atoi(line.c_str() + colon + 1);
    }
    ~Service()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    int port() const { return m_port; }

private:
    pid_t m_pid { -1 };
    int m_port { 0 };
};

Service& service()
{
    static Service running;
    return running;
}

std::string signedMeRequest(int port)
{
    const std::string& key = Settings::current().digestKey;
    std::string body = R"({"uid":"1001","digest":")" + PreHelper::encodeStringUsingMd5(key + "uid1001" + key) + "\"}";
    return "POST /me HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One kept-alive connection; false when a reply did not come whole.
class Client {
public:
    explicit Client(int port)
        : m_port(port)
        , m_request(signedMeRequest(port))
    {
        connect();
    }
    ~Client() { ::close(m_fd); }

    bool roundTrip()
    {
        if (!m_ok || ::send(m_fd, m_request.data(), m_request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(m_request.size()))
            return false;
        std::string reply;
        char buffer[8192];
        std::size_t expected = std::string::npos;
        while (expected == std::string::npos || reply.size() < expected) {
            ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (got <= 0) {
                // A connection the service closed while idle is opened again for the next request.
                connect();
                return false;
            }
            reply.append(buffer, static_cast<std::size_t>(got));
            auto end = reply.find("\r\n\r\n");
            auto length = reply.find("Content-Length: ");
            if (end != std::string::npos && length != std::string::npos && length < end)
                expected = end + 4 + std::stoul(reply.substr(length + 16));
        }
        // The service ends a connection after many requests, as any may; the next one starts afresh.
        if (reply.find("Connection: close") != std::string::npos)
            connect();
        return reply.find("\"code\":200") != std::string::npos;
    }

private:
    void connect()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_ok = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    int m_port;
    int m_fd { -1 };
    bool m_ok { false };
    std::string m_request;
};

void BM_StandinRequestsPerSecond(benchmark::State& state)
{
    const int clients = static_cast<int>(state.range(0));
    const int perClient = 4000 / clients;
    int port = service().port();
    if (port == 0) {
        state.SkipWithError("the stand-in service did not start");
        return;
    }
    std::vector<std::unique_ptr<Client>> connections;
    for (int i = 0; i < clients; ++i)
        connections.push_back(std::make_unique<Client>(port));
    std::atomic<int> failures { 0 };
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (auto& connection : connections) {
            threads.emplace_back([&connection, perClient, &failures] {
                for (int i = 0; i < perClient; ++i)
                    if (!connection->roundTrip())
                        ++failures;
            });
        }
        for (auto& thread : threads)
            thread.join();
    }
    state.counters["failures"] = failures.load();
    state.SetItemsProcessed(state.iterations() * clients * perClient);
}
BENCHMARK(BM_StandinRequestsPerSecond)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

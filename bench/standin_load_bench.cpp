// Requests a second the stand-in service answers, with one client and with fifty, each on one
// kept-alive connection sending a signed "me" and waiting for its reply, beside a bare
// cpp-httplib server with as many threads answering a fixed reply (the anchor), and the
// worst time one reply took. Then the plan reply once 100,000 results are recorded.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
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
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "CommonProject/Src/Helper/PreHelper+Request.h"
#include "CommonProject/Src/Helper/Settings.h"

namespace {

// The service as a child process on a free port, for the whole run.
class Service {
public:
    explicit Service(std::vector<std::string> arguments = {})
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
            std::vector<const char*> argv { path, "--port", "0", "--request-log", "1000" };
            for (const auto& argument : arguments)
                argv.push_back(argument.c_str());
            // execv needs a null-terminated argv. The c_str pointers stay valid because arguments
            // lives until execv replaces the process.
            argv.push_back(nullptr);
            ::execv(path, const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c;
        pollfd entry { out[0], POLLIN, 0 };
        // Reads one byte at a time so nothing past the first line is taken. Each poll waits at
        // most 10 seconds, and a timeout, end of file or error stops the loop with what was read
        // so far.
        while (line.find('\n') == std::string::npos && ::poll(&entry, 1, 10000) > 0 && ::read(out[0], &c, 1) == 1)
            line += c;
        ::close(out[0]);
        // A line ending in ":41234" gives port 41234. With no colon the port stays 0.
        auto colon = line.rfind(':');
        if (colon != std::string::npos)
            m_port = std::atoi(line.c_str() + colon + 1);
    }
    ~Service()
    {
        // Only a forked child is signalled, and waitpid reaps it so it does not linger as a
        // zombie.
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

// A function-local static starts the service on first use and keeps it for the rest of the run.
// Its destructor at exit terminates the child.
Service& service()
{
    static Service running;
    return running;
}

std::string signedRequest(int port, const std::string& command = "me")
{
    const std::string& key = Settings::current().digestKey;
    // The digest is the MD5 of key + "uid1001" + key for the fixed uid 1001. It is computed once
    // per client, because the request is stored whole.
    std::string body = R"({"uid":"1001","digest":")" + PreHelper::encodeStringUsingMd5(key + "uid1001" + key) + "\"}";
    // A raw HTTP/1.1 request with no Connection header, so the connection stays open by default
    // between requests.
    return "POST /" + command + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port)
        + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// One kept-alive connection; false when a reply did not come whole.
class Client {
public:
    // Connects at once. A failed connect leaves m_ok false, so every round trip fails until a
    // later connect succeeds.
    explicit Client(int port, const std::string& command = "me")
        : m_port(port)
        , m_request(signedRequest(port, command))
    {
        connect();
    }
    ~Client() { ::close(m_fd); }

    // The longest round trip so far, in seconds.
    double worst() const { return m_worst; }

    bool roundTrip()
    {
        auto start = std::chrono::steady_clock::now();
        bool ok = exchange();
        // Failed exchanges are timed too, so worst() can come from a request that failed.
        m_worst = std::max(m_worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        return ok;
    }

private:
    bool exchange()
    {
        // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE. A
        // partial send also counts as a failure.
        if (!m_ok || ::send(m_fd, m_request.data(), m_request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(m_request.size()))
            return false;
        std::string reply;
        char buffer[8192];
        std::size_t expected = std::string::npos;
        // expected stays npos until both the blank line ending the headers and a Content-Length
        // before it have arrived. From then on, reading stops once the reply reaches that size.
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
        // Success means the text "code":200 appears anywhere in the reply. The HTTP status line is
        // not checked.
        return reply.find("\"code\":200") != std::string::npos;
    }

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
        // The outcome is kept in m_ok, which exchange checks before every send.
        m_ok = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }

    int m_port;
    int m_fd { -1 };
    bool m_ok { false };
    std::string m_request;
    double m_worst { 0 };
};

// The same fixed reply the stand-in gives "me", from a bare server with as many threads.
class BareServer {
public:
    BareServer()
    {
        // A pool of 64 worker threads, more than the fifty clients, so each kept-alive connection
        // can hold a worker.
        m_server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        m_server.set_tcp_nodelay(true);
        // Lets a connection serve up to 1000 requests before the server closes it.
        m_server.set_keep_alive_max_count(1000);
        m_server.Post("/me", [](const httplib::Request&, httplib::Response& response) {
            // Every request gets the same fixed body, whatever it sent. The body holds code 200,
            // so Client counts each reply as a success.
            response.set_content(kReply, "application/json");
        });
        // Binds a free loopback port. A failure gives a non-positive port, which runClients
        // reports as an error.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~BareServer()
    {
        // stop ends the listen loop on the server thread, so the join that follows returns.
        m_server.stop();
        m_thread.join();
    }
    int port() const { return m_port; }

private:
    static constexpr const char* kReply = R"({"header":{"code":200,"msg":""},"data":{"clist":[],"img":"","major":"0",)"
                                          R"("msg":"","name":"李建国","phone":"14700002580","result":0,"role":"爸爸"}})";
    httplib::Server m_server;
    std::thread m_thread;
    int m_port { 0 };
};

// Each client sends its share of 4000 requests on its own connection, all at once.
void runClients(benchmark::State& state, int port, const std::string& command = "me", int total = 4000)
{
    const int clients = static_cast<int>(state.range(0));
    // 4000 requests over 50 clients gives 80 each, and over 1 client gives 4000. With more clients
    // than requests, each still sends one.
    const int perClient = std::max(total / clients, 1);
    if (port <= 0) {
        state.SkipWithError("the server did not start");
        return;
    }
    // Connections open before timing starts, so only reconnects fall inside the timed loop.
    std::vector<std::unique_ptr<Client>> connections;
    connections.reserve(static_cast<std::size_t>(clients));
    for (int i = 0; i < clients; ++i)
        connections.push_back(std::make_unique<Client>(port, command));
    std::atomic<int> failures { 0 };
    for (auto _ : state) {
        std::vector<std::thread> threads;
        threads.reserve(connections.size());
        for (auto& connection : connections) {
            // Each thread uses only its own connection. The failure count is atomic because every
            // thread adds to it.
            threads.emplace_back([&connection, perClient, &failures] {
                for (int i = 0; i < perClient; ++i)
                    if (!connection->roundTrip())
                        ++failures;
            });
        }
        // An iteration ends only when every client has its replies.
        for (auto& thread : threads)
            thread.join();
    }
    double worst = 0;
    for (const auto& connection : connections)
        worst = std::max(worst, connection->worst());
    state.counters["failures"] = failures.load();
    state.counters["worst_ms"] = worst * 1000;
    // Items are iterations × clients × perClient. With real time, items per second is requests per
    // second.
    state.SetItemsProcessed(state.iterations() * clients * perClient);
}

void BM_StandinRequestsPerSecond(benchmark::State& state)
{
    runClients(state, service().port());
}
// Real time is used because the work runs on other threads, not on the benchmark's own thread.
BENCHMARK(BM_StandinRequestsPerSecond)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareServerRequestsPerSecond(benchmark::State& state)
{
    // Static, so one server serves both the 1-client and 50-client arguments.
    static BareServer bare;
    runClients(state, bare.port());
}
BENCHMARK(BM_BareServerRequestsPerSecond)->Arg(1)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

// The plan ("training") of a child with 100,000 results of one planned item.
void BM_StandinPlanAfterManyRecords(benchmark::State& state)
{
    // Built once per run. It reads the source fixture, appends a series of 100,000 scores for
    // student 31, item 3, and writes the result to a file under /tmp.
    static const std::string fixture = [] {
        std::ifstream in(SCHOOLFIT_SOURCE_DIR "/standin/fixture.json");
        auto json = nlohmann::json::parse(in);
        nlohmann::json scores = nlohmann::json::array();
        for (int i = 0; i < 100000; ++i)
            scores.push_back(std::to_string(60 + i % 80));
        json["series"].push_back({ { "student_id", "31" }, { "item", "3" }, { "first_days_ago", 400 }, { "step_days", 0 }, { "scores", scores } });
        std::string path = "/tmp/standin_bench_records.json";
        std::ofstream(path) << json.dump();
        return path;
    }();
    static Service flooded({ "--fixture", fixture });
    // One client sends 200 "training" requests per iteration.
    runClients(state, flooded.port(), "training", 200);
}
BENCHMARK(BM_StandinPlanAfterManyRecords)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

// The result-entry screen as the parent sees it, in a real window on the real clock for 10 s:
// the process's share of one core (with its wake-ups), at scale 2 and 1. Beside it, the bare
// scene of redraw_bench's BM_ResultSceneInWindow. (The wheel step on the history list in a real
// window is scroll_bench's BM_HistoryWheelStep.) Needs DISPLAY (Xvfb tall enough for scale 2).
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "training/SportRecodViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/input/UITextField.h"
#include "ui/window/DisplayHost.h"

namespace {

// Answers every request with one grade table, so the screen loads as from the service.
class TableService {
public:
    // Binds to port 0 on the loopback address so the system picks a free port, which getsockname
    // then reads back. If bind or listen fails, the constructor returns early, port() stays 0, and
    // no serving thread starts.
    TableService()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(m_socket, 8) != 0)
            return;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Setting m_stop first, then shutting down and closing the socket, makes a blocked accept
    // fail, so serve returns and the join can finish.
    ~TableService()
    {
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_thread.joinable())
            m_thread.join();
    }
    int port() const { return m_port; }

private:
    // Builds the reply once, with five grade rows for levels 0 to 4 and records 60, 80, 100, 120
    // and 140. The same reply goes to every connection.
    void serve()
    {
        sf::Value list = sf::Value::array();
        for (int level = 0; level < 5; ++level)
            list.append(sf::Value::dictionary({ { "color", "83bcf1" }, { "level", std::to_string(level) },
                { "record", std::to_string(60 + 20 * level) }, { "angle", "54" } }));
        std::string body = sf::Value::dictionary({ { "VisitorResult",
                                                     sf::Value::dictionary({ { "result", "0" }, { "delta", "1" }, { "oil_list", list } }) } })
                               .toJson();
        std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body;
        while (!m_stop) {
            // A failed accept, as after the destructor closes the socket, ends the loop. Each
            // connection gets one read of up to 8192 bytes, left unparsed, then the reply, then a
            // close. MSG_NOSIGNAL keeps a peer that already hung up from raising SIGPIPE.
            int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0)
                return;
            char buffer[8192];
            ::recv(client, buffer, sizeof buffer, 0);
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int m_socket { -1 };
    int m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

// User plus system CPU time used so far by the whole process, in seconds; only differences between
// two readings are used.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Skips the benchmark with an error, rather than failing it, when DISPLAY is unset or empty or the
// display host reports no display.
bool windowAvailable(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !sf::DisplayHost::displayAvailable()) {
        state.SkipWithError("no display (run under Xvfb with DISPLAY set)");
        return false;
    }
    return true;
}

void BM_ResultEntryScreenInWindow(benchmark::State& state)
{
    if (!windowAvailable(state))
        return;
    const double scale = double(state.range(0));
    const double seconds = 10;
    // The service must outlive the run loop. Pointing Settings at its port before the loop makes
    // the screen's requests reach it.
    TableService service;
    Settings::current().service = "http://127.0.0.1:" + std::to_string(service.port()) + "/";
    for (auto _ : state) {
        // Each iteration builds a fresh window, navigation stack and screen at the chosen scale,
        // with item id "3".
        sf::UIScreen::mainScreen().setScale(scale);
        auto window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
        auto screen = std::make_shared<SportRecodViewController>();
        screen->item_idPar = std::string(1, '3');
        window->setRootViewController(std::make_shared<sf::UINavigationController>(screen));
        window->makeKeyAndVisible();
        sf::DisplayHost host(window->sharedView(), scale);
        std::string error;
        if (!host.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The table arrives and the window settles, then the measured seconds.
        double cpu0 = 0;
        long wakes0 = 0;
        auto wall0 = std::chrono::steady_clock::now();
        // The first second is left out of the measurement. At 1 s the CPU time, wake-up count and
        // wall clock are sampled; at 11 s the host stops, so the measured span is about 10 s.
        sf::RunLoop::main().dispatchAfter(1, [&] {
            cpu0 = cpuSeconds();
            wakes0 = host.wakeups();
            wall0 = std::chrono::steady_clock::now();
        });
        sf::RunLoop::main().dispatchAfter(1 + seconds, [&] { host.stop(); });
        // Blocks, running the main loop, until the stop block calls host.stop().
        host.run();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        // core_share is CPU seconds per wall second; for example, 2.5 s of CPU over 10 s gives
        // 0.25. wakeups_per_s divides the host's wake-ups by the same wall time.
        state.counters["core_share"] = (cpuSeconds() - cpu0) / wall;
        state.counters["wakeups_per_s"] = double(host.wakeups() - wakes0) / wall;
        // 135 is the placeholder until the table arrives.
        state.counters["table_loaded"] = screen->valueField()->text() != "135";
    }
}
// Scale 2 runs before scale 1. Each runs a single iteration, timed on the wall clock.
BENCHMARK(BM_ResultEntryScreenInWindow)->Arg(2)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

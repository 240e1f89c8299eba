// What hostile input costs the main thread: an avatar that is an image bomb, and pages built
// to make layout or style sheets run without end. Each reports the longest single stretch the
// main thread spent before it could take the next event, and the peak memory growth.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include "../tests/support/ImageBomb.h"
#include "ProcessMemory.h"
#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "ui/controls/UIImageView+WebImage.h"
#include "ui/controls/UIImageView.h"
#include "ui/images/WebImageCache.h"
#include "ui/web/UIWebView.h"

namespace {

using Clock = std::chrono::steady_clock;

// Serves fixed bodies by path from its own thread.
class Server {
public:
    explicit Server(std::map<std::string, std::pair<std::string, std::string>> bodies)
        : m_bodies(std::move(bodies))
    {
        m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            auto found = m_bodies.find(request.path);
            if (found == m_bodies.end()) {
                response.status = 404;
                return;
            }
            response.set_content(found->second.second, found->second.first);
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~Server()
    {
        m_server.stop();
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    std::map<std::string, std::pair<std::string, std::string>> m_bodies;
    httplib::Server m_server;
    int m_port { 0 };
    std::thread m_thread;
};

// Runs the main loop until done, as the window would between events (each turn runs what is
// due and lays the view out); gives the longest turn in milliseconds.
double longestTurn(const std::function<bool()>& done, sf::UIView* view)
{
    double longest = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < deadline) {
        const auto start = Clock::now();
        sf::RunLoop::main().runPending();
        if (view)
            view->layoutIfNeeded();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        sf::RunLoop::main().waitForWork(0.005);
    }
    return longest;
}

// The avatar of the report: a 20000 x 20000 PNG of about a megabyte or less.
void BM_ImageBombAvatar(benchmark::State& state)
{
    static const std::string bomb = imageBombPng(20000, 20000);
    Server server({ { "/bomb.png", { "image/png", bomb } } });
    double longest = 0, growth = 0;
    for (auto _ : state) {
        sf::WebImageCache::shared().clearMemory();
        auto view = std::make_shared<sf::UIImageView>();
        bool done = false;
        const double before = statusKilobytes("VmRSS:");
        resetPeakMemory();
        sf::setImageWithURL(view, server.url("/bomb.png"), nullptr, [&](std::shared_ptr<sf::UIImage>) { done = true; });
        longest = std::max(longest, longestTurn([&] { return done; }, view.get()));
        growth = std::max(growth, (statusKilobytes("VmHWM:") - before) / 1024);
    }
    state.counters["bomb_kb"] = static_cast<double>(bomb.size()) / 1024;
    state.counters["longest_turn_ms"] = longest;
    state.counters["peak_growth_mb"] = growth;
}
BENCHMARK(BM_ImageBombAvatar)->Iterations(3)->Unit(benchmark::kMillisecond);

std::string nestedTables(int depth, int copies)
{
    std::string html = "<html><body>";
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < depth; ++i)
            html += "<table><tr><td>";
        html += "格";
        for (int i = 0; i < depth; ++i)
            html += "</td></tr></table>";
    }
    return html + "</body></html>";
}

// Arg 0: 30 nested tables; 1: 400 nests of 8 side by side; 2: a sheet that imports itself and
// a ring of two; 3: an import chain of twelve sheets; 4 to 11: a table of 10,000 rows inside
// 1 to 8 tables, the most the layout budget lets through at each depth.
void BM_HostilePage(benchmark::State& state)
{
    std::map<std::string, std::pair<std::string, std::string>> bodies {
        { "/self.css", { "text/css", "@import url('/self.css'); @import url('/a.css'); body { margin: 0 }" } },
        { "/a.css", { "text/css", "@import url('/b.css'); p { color: red }" } },
        { "/b.css", { "text/css", "@import url('/a.css'); p { color: blue }" } },
        { "/c12.css", { "text/css", "p { color: green }" } },
    };
    for (int i = 0; i < 12; ++i)
        bodies["/c" + std::to_string(i) + ".css"] = { "text/css", "@import url('/c" + std::to_string(i + 1) + ".css'); @import url('/c0.css');" };
    Server server(bodies);
    std::string page;
    switch (state.range(0)) {
    case 0:
        page = nestedTables(30, 1);
        break;
    case 1:
        page = nestedTables(8, 400);
        break;
    case 2:
        page = "<html><head><link rel=\"stylesheet\" href=\"/self.css\"></head><body><p>正文</p></body></html>";
        break;
    case 3:
        page = "<html><head><link rel=\"stylesheet\" href=\"/c0.css\"></head><body><p>正文</p></body></html>";
        break;
    default: {
        const int k = static_cast<int>(state.range(0)) - 3;
        page = "<html><body>";
        for (int i = 0; i < k; ++i)
            page += "<table><tr><td>";
        page += "<table>";
        for (int r = 0; r < 10000; ++r)
            page += "<tr><td>格</td><td>子</td></tr>";
        page += "</table></body></html>";
    }
    }
    double longest = 0;
    for (auto _ : state) {
        auto web = std::make_shared<sf::UIWebView>(sf::CGRect { 0, 0, 375, 667 });
        const auto start = Clock::now();
        web->loadHTMLString(page, server.url("/page.html"));
        web->layoutIfNeeded();
        longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        longest = std::max(longest, longestTurn([&] { return !web->isLoading(); }, web.get()));
        benchmark::DoNotOptimize(web->pageHeight());
    }
    sf::RunLoop::main().runPending();
    state.counters["longest_turn_ms"] = longest;
}
BENCHMARK(BM_HostilePage)->DenseRange(0, 11)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

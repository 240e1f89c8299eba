// The result history list at scale 2. One wheel notch as a user gets it: the wheel handled, the
// partial frame (the move of the pixels that stay, the clearing and drawing of the rest) and its
// presenting, in a real window when DISPLAY names one (Xvfb), else into a window-sized memory
// surface, with the share of the list's pixels drawn; beside it the anchor, the list area copied
// once (memcpy). The handling of one wheel step without drawing at 1,000 and 10,000 rows, beside
// the same at 100 rows. And a sideways step of the height chart, drawn, at 1,000 columns beside
// the same at 30: the frame's bookkeeping follows what changed, not how many columns there are.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HistoryList.h"
#include "foundation/RunLoop.h"
#include "growth/HeightView.h"
#include "ui/view/UIRenderer.h"
#include "ui/window/DisplayHost.h"

namespace {

constexpr double kScale = 2;

// Where a frame goes: the real window, or memory laid out as the window's pixels.
class Presenter {
public:
    explicit Presenter(const std::shared_ptr<sf::UIView>& root)
        : m_root(root)
    {
        const char* display = std::getenv("DISPLAY");
        if (display && *display && sf::DisplayHost::displayAvailable()) {
            auto host = std::make_unique<sf::DisplayHost>(root, kScale);
            std::string error;
            if (host->open(error))
                m_host = std::move(host);
        }
        if (!m_host) {
            m_renderer = std::make_unique<sf::UIRenderer>(root->bounds().size, kScale);
            m_pitch = std::ptrdiff_t(root->bounds().width() * kScale) * 4;
            m_window.resize(std::size_t(m_pitch) * std::size_t(root->bounds().height() * kScale));
        }
        present();
    }

    bool inWindow() const { return m_host != nullptr; }
    const sf::UIRenderer& renderer() const { return m_host ? *m_host->renderer() : *m_renderer; }

    void present()
    {
        if (m_host) {
            m_host->drawIfNeeded();
            return;
        }
        m_renderer->renderIfNeeded(*m_root);
        m_renderer->copyPixels(m_renderer->changedRects(), m_window.data(), m_pitch);
        benchmark::ClobberMemory();
    }

private:
    std::shared_ptr<sf::UIView> m_root;
    std::unique_ptr<sf::DisplayHost> m_host;
    std::unique_ptr<sf::UIRenderer> m_renderer;
    std::ptrdiff_t m_pitch { 0 };
    std::vector<unsigned char> m_window;
};

void BM_HistoryWheelStep(benchmark::State& state)
{
    sf::UIScreen::mainScreen().setScale(kScale);
    sf::RunLoop::main().useManualClock(true);
    bench::HistoryList list(100);
    sf::RunLoop::main().advance(1);
    Presenter presenter(list.root);
    long long drawn = 0;
    bench::WallClock loop;
    for (auto _ : state) {
        list.wheel(sf::UIWheelEvent::kNotchPoints);
        presenter.present();
        drawn += presenter.renderer().lastDamage().area();
    }
    loop.stop();
    const auto& table = list.table();
    const double listPixels = table.bounds().width() * kScale * table.bounds().height() * kScale;
    state.counters["drawn_share"] = double(drawn) / double(state.iterations()) / listPixels;
    state.counters["in_window"] = presenter.inWindow() ? 1 : 0;
    const double memcpySeconds = bench::listAreaMemcpySeconds(list.areaBytes(kScale));
    state.counters["memcpy_ms"] = memcpySeconds * 1e3;
    state.counters["x_memcpy"] = loop.secondsPerIteration(state) / memcpySeconds;
    sf::RunLoop::main().reset();
    sf::RunLoop::main().useManualClock(false);
}
BENCHMARK(BM_HistoryWheelStep)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: the list area's pixels copied once.
void BM_HistoryListAreaMemcpy(benchmark::State& state)
{
    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    const std::size_t rowBytes = std::size_t(size.width * kScale) * 4;
    const std::size_t rows = std::size_t((size.height - bench::HistoryList::kBarHeight) * kScale);
    std::vector<unsigned char> from(rowBytes * rows, 0x7f), to(rowBytes * rows);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HistoryListAreaMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One wheel notch over the list, handled without drawing: the scroll, the tiling and the marks.
void BM_HistoryWheelHandling(benchmark::State& state)
{
    sf::RunLoop::main().useManualClock(true);
    bench::HistoryList list(int(state.range(0)));
    bench::HistoryList anchor(100);
    sf::RunLoop::main().advance(1);
    bench::WallClock loop;
    for (auto _ : state)
        list.wheel(sf::UIWheelEvent::kNotchPoints);
    loop.stop();
    // The same steps on 100 rows, in this run.
    constexpr int kBatch = 400;
    const double anchorSeconds = bench::medianSeconds(5, [&] {
        for (int i = 0; i < kBatch; ++i)
            anchor.wheel(sf::UIWheelEvent::kNotchPoints);
    }) / kBatch;
    state.counters["us_at_100_rows"] = anchorSeconds * 1e6;
    state.counters["x_100_rows"] = loop.secondsPerIteration(state) / anchorSeconds;
    sf::RunLoop::main().reset();
    sf::RunLoop::main().useManualClock(false);
}
BENCHMARK(BM_HistoryWheelHandling)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A height chart of `columns` dates, drawn once, with its plot stepping sideways and back.
struct ChartSteps {
    static constexpr double kStep = 13;

    std::shared_ptr<HeightView> chart;
    sf::UIRenderer renderer { { sf::UIScreen::mainScreen().bounds().size.width, 323 }, kScale };
    double direction = 1;

    explicit ChartSteps(int columns)
    {
        sf::Value x = sf::Value::array();
        for (int i = 0; i < columns; ++i)
            x.append(sf::Value::dictionary({ { "ds", "12-" + std::to_string(10 + i % 20) },
                { "avg", std::to_string(125 + i % 9) }, { "score", std::to_string(126 + i % 7) } }));
        const sf::Value reply = sf::Value::dictionary({ { "VisitorResult",
            sf::Value::dictionary({ { "result", "0" }, { "y", sf::Value::array({ "120", "125", "130", "135" }) }, { "x", x } }) } });
        chart = std::make_shared<HeightView>(sf::CGRect { { 0, 0 }, renderer.size() });
        chart->setBackgroundColor(sf::UIColor::whiteColor());
        chart->xeightReplied(reply);
        chart->layoutIfNeeded();
        // The lines place their markers as they are first drawn; the next pass measures them.
        renderer.renderIfNeeded(*chart);
        renderer.renderIfNeeded(*chart);
    }

    void step()
    {
        auto& plot = *chart->curveView;
        const double end = plot.contentSize().width - plot.bounds().width();
        double x = plot.contentOffset().x + direction * kStep;
        if (x > end || x < 0) {
            direction = -direction;
            x = plot.contentOffset().x + direction * kStep;
        }
        plot.setContentOffset({ x, 0 });
        renderer.renderIfNeeded(*chart);
    }
};

void BM_GrowthChartScrollStep(benchmark::State& state)
{
    ChartSteps steps(int(state.range(0)));
    ChartSteps anchor(30);
    const long visits0 = sf::UIView::damageVisits();
    bench::WallClock loop;
    for (auto _ : state)
        steps.step();
    loop.stop();
    state.counters["views_entered"] = double(sf::UIView::damageVisits() - visits0) / double(state.iterations());
    constexpr int kBatch = 50;
    const double anchorSeconds = bench::medianSeconds(5, [&] {
        for (int i = 0; i < kBatch; ++i)
            anchor.step();
    }) / kBatch;
    state.counters["us_at_30_columns"] = anchorSeconds * 1e6;
    state.counters["x_30_columns"] = loop.secondsPerIteration(state) / anchorSeconds;
}
BENCHMARK(BM_GrowthChartScrollStep)->Arg(30)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

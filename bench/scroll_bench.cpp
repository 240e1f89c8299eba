// The result history list at scale 2. One 8-point scroll step as a user gets it: the partial
// frame (the move of the pixels that stay, the clearing and drawing of the rest) and its
// presenting into a window-sized surface, with the share of the list's pixels drawn; beside it
// the anchor, the list area copied once (memcpy). And the handling of one wheel step without
// drawing at 1,000 and 10,000 rows, beside the same at 100 rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "HistoryList.h"
#include "foundation/RunLoop.h"
#include "ui/view/UIRenderer.h"

namespace {

constexpr double kScale = 2;
constexpr double kStep = 8;

void BM_HistoryScrollStep(benchmark::State& state)
{
    sf::RunLoop::main().useManualClock(true);
    bench::HistoryList list(100);
    sf::RunLoop::main().advance(1);
    auto& table = list.table();
    sf::UIRenderer renderer(list.size, kScale);
    renderer.renderIfNeeded(*list.root);
    // The window's pixels, as DisplayHost presents into them.
    const std::ptrdiff_t pitch = std::ptrdiff_t(list.size.width * kScale) * 4;
    std::vector<unsigned char> window(std::size_t(pitch) * std::size_t(list.size.height * kScale));
    const double bottom = table.contentSize().height - table.bounds().height();
    double offset = 0, direction = 1;
    long long drawn = 0;
    bench::WallClock loop;
    for (auto _ : state) {
        if (offset + direction * kStep > bottom || offset + direction * kStep < 0)
            direction = -direction;
        offset += direction * kStep;
        table.setContentOffset({ 0, offset });
        renderer.renderIfNeeded(*list.root);
        renderer.copyPixels(renderer.changedRects(), window.data(), pitch);
        benchmark::ClobberMemory();
        drawn += renderer.lastDamage().area();
    }
    loop.stop();
    const double listPixels = table.bounds().width() * kScale * table.bounds().height() * kScale;
    state.counters["drawn_share"] = double(drawn) / double(state.iterations()) / listPixels;
    const double memcpySeconds = bench::listAreaMemcpySeconds(list.areaBytes(kScale));
    state.counters["memcpy_ms"] = memcpySeconds * 1e3;
    state.counters["x_memcpy"] = loop.secondsPerIteration(state) / memcpySeconds;
    sf::RunLoop::main().reset();
    sf::RunLoop::main().useManualClock(false);
}
BENCHMARK(BM_HistoryScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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

} // namespace

// One 8-point scroll step of a 100-row result history at scale 2: the partial frame (the move of
// the pixels that stay and the drawing of the rest), with the share of the list's pixels drawn.
// Beside it the anchor: copying the list area once (memcpy).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "training/SportHistoryView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace {

constexpr double kScale = 2;
constexpr double kStep = 8;

sf::Value hundredRows()
{
    sf::Value list = sf::Value::array();
    for (int i = 0; i < 100; ++i) {
        list.append(sf::Value::dictionary({ { "id", std::to_string(i) }, { "time", "2026-03-" + std::to_string(1 + i % 28) },
            { "score", std::to_string(100 + i) }, { "level", std::to_string(i % 5) } }));
    }
    return sf::Value::dictionary(
        { { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "history_list", list }, { "next", "0" } }) } });
}

void BM_HistoryScrollStep(benchmark::State& state)
{
    sf::RunLoop::main().useManualClock(true);
    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    auto root = std::make_shared<sf::UIView>(sf::CGRect { { 0, 0 }, size });
    root->setBackgroundColor(sf::UIColor::whiteColor());
    auto history = SportHistoryView::initWithFrame({ 0, 64, size.width, size.height - 64 });
    history->itemStr = "3";
    root->addSubview(history);
    history->historyReplied(hundredRows());
    sf::RunLoop::main().advance(1);
    auto table = history->ZXTableView;
    sf::UIRenderer renderer(size, kScale);
    renderer.renderIfNeeded(*root);
    const double bottom = table->contentSize().height - table->bounds().height();
    double offset = 0, direction = 1;
    long long drawn = 0;
    for (auto _ : state) {
        if (offset + direction * kStep > bottom || offset + direction * kStep < 0)
            direction = -direction;
        offset += direction * kStep;
        table->setContentOffset({ 0, offset });
        renderer.renderIfNeeded(*root);
        drawn += renderer.lastDamage().area();
    }
    const double listPixels = table->bounds().width() * kScale * table->bounds().height() * kScale;
    state.counters["drawn_share"] = double(drawn) / double(state.iterations()) / listPixels;
    sf::RunLoop::main().reset();
    sf::RunLoop::main().useManualClock(false);
}
BENCHMARK(BM_HistoryScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor: the list area's pixels copied once.
void BM_HistoryListAreaMemcpy(benchmark::State& state)
{
    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    const std::size_t rowBytes = std::size_t(size.width * kScale) * 4;
    const std::size_t rows = std::size_t((size.height - 64) * kScale);
    std::vector<unsigned char> from(rowBytes * rows, 0x7f), to(rowBytes * rows);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HistoryListAreaMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

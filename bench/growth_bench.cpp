// The growth charts at scale 2: a chart built and drawn from a reply; the growth tab redrawn
// with its calendar; and one frame of sideways scroll on the height chart as a user gets it (a
// wheel step over the plot, the partial frame, and its presenting into a window-sized surface)
// at 1,000 columns, beside the same at 100 columns measured in turns in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/Settings.h"
#include "Median.h"
#include "foundation/DataDirectory.h"
#include "foundation/RunLoop.h"
#include "growth/GrowUpViewController.h"
#include "growth/HeightView.h"
#include "training/SportLogView.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace {

sf::Value chartReply(int rows)
{
    sf::Value x = sf::Value::array();
    for (int i = 0; i < rows; ++i) {
        x.append(sf::Value::dictionary({ { "ds", "12-" + std::to_string(10 + i) },
            { "avg", i % 7 == 3 ? "-1" : std::to_string(125 + i * 0.25) }, { "score", std::to_string(126 + i * 0.3) } }));
    }
    return sf::Value::dictionary({ { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "y", sf::Value::array({ "120", "125", "130", "135" }) }, { "x", x } }) } });
}

// A month of 35 positions: two blanks, 31 days, two blanks.
sf::Value calendarReply()
{
    sf::Value grid = sf::Value::array();
    for (int i = 0; i < 35; ++i) {
        const int day = i - 1;
        std::string text = day < 1 || day > 31 ? "-1" : "2026-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
        grid.append(sf::Value::dictionary({ { "day", text }, { "rate_finish", std::to_string(i % 5) }, { "rate_total", "4" } }));
    }
    return sf::Value::dictionary({ { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "calendar", grid }, { "last", "1" }, { "next", "0" }, { "date", "2026年12月" } }) } });
}

void BM_HeightChartFromThirtyRows(benchmark::State& state)
{
    const sf::Value reply = chartReply(30);
    const sf::CGSize size { sf::UIScreen::mainScreen().bounds().size.width, 323 };
    sf::UIRenderer renderer(size, 2);
    for (auto _ : state) {
        auto chart = std::make_shared<HeightView>(sf::CGRect { 0, 0, size.width, size.height });
        chart->setBackgroundColor(sf::UIColor::whiteColor());
        chart->xeightReplied(reply);
        chart->layoutIfNeeded();
        renderer.render(*chart);
        benchmark::DoNotOptimize(renderer.surface());
    }
}
BENCHMARK(BM_HeightChartFromThirtyRows)->Unit(benchmark::kMillisecond);

// The growth tab in a laid-out window, its child record loaded.
struct GrowthTab {
    std::shared_ptr<sf::UIWindow> window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    std::shared_ptr<GrowUpViewController> screen = std::make_shared<GrowUpViewController>();

    GrowthTab()
    {
        // The reply writes user defaults: keep them out of the working directory.
        auto scratch = std::filesystem::temp_directory_path() / "schoolfit-growth-bench";
        std::filesystem::create_directories(scratch);
        sf::setDataDirectory(scratch.string());
        // No service: the requests the tab sends go nowhere.
        Settings::current().service = "http://127.0.0.1:1/";
        window->setRootViewController(std::make_shared<sf::UINavigationController>(screen));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        screen->indexReplied(sf::Value::dictionary({ { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "student_info", sf::Value::dictionary({ { "student_id", "31" }, { "student_name", "李小明" }, { "sex", "1" }, { "grade", "3" }, { "height", "134.0" }, { "weight", "29.6" }, { "bmi", "16.5" }, { "bmi_type", "正常" }, { "img", "" } }) } }) } }));
    }
};

void BM_GrowthTabRedrawWithCalendar(benchmark::State& state)
{
    GrowthTab tab;
    auto& screen = tab.screen;
    auto& window = tab.window;
    screen->sportLogView()->calendarReplied(calendarReply());
    screen->btAciton(screen->columnButtons()[2].get());
    window->layoutIfNeeded();
    sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 2);
    for (auto _ : state) {
        renderer.render(*window);
        benchmark::DoNotOptimize(renderer.surface());
    }
}
BENCHMARK(BM_GrowthTabRedrawWithCalendar)->Unit(benchmark::kMillisecond);

constexpr double kScale = 2;

// The growth tab showing a height chart of some columns, drawn, and the window's pixels that
// its frames are presented into.
struct ScrollingChart {
    GrowthTab tab;
    sf::UIRenderer renderer { sf::UIScreen::mainScreen().bounds().size, kScale };
    std::ptrdiff_t pitch = std::ptrdiff_t(renderer.size().width * kScale) * 4;
    std::vector<unsigned char> shown = std::vector<unsigned char>(std::size_t(pitch) * std::size_t(renderer.size().height * kScale));
    sf::CGPoint plot;
    double direction = 1;

    explicit ScrollingChart(int columns)
    {
        tab.screen->heightView->xeightReplied(chartReply(columns));
        tab.window->layoutIfNeeded();
        auto& curve = *tab.screen->heightView->curveView;
        plot = curve.convertPointToView(curve.bounds().center(), tab.window.get());
        renderer.renderIfNeeded(*tab.window);
    }

    sf::UIScrollView& curve() const { return *tab.screen->heightView->curveView; }

    // One wheel notch sideways over the plot, turning back at either end; then the frame,
    // presented. The seconds it took.
    double frame()
    {
        const auto start = std::chrono::steady_clock::now();
        const double offset = curve().contentOffset().x;
        const double end = curve().contentSize().width - curve().bounds().width();
        const double step = sf::UIWheelEvent::kNotchPoints;
        if (offset + direction * step > end || offset + direction * step < 0)
            direction = -direction;
        sf::UIWheelEvent event;
        event.location = plot;
        event.deltaX = direction * step;
        sf::dispatchWheel(tab.window, event);
        renderer.renderIfNeeded(*tab.window);
        renderer.copyPixels(renderer.changedRects(), shown.data(), pitch);
        benchmark::ClobberMemory();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

void BM_GrowthChartSideScrollFrame(benchmark::State& state)
{
    sf::RunLoop::main().useManualClock(true);
    sf::UIScreen::mainScreen().setScale(kScale);
    {
        ScrollingChart chart(int(state.range(0)));
        ScrollingChart anchor(100);
        std::vector<double> measured, anchored;
        for (auto _ : state) {
            measured.push_back(chart.frame());
            state.SetIterationTime(measured.back());
            anchored.push_back(anchor.frame());
        }
        if (!measured.empty()) {
            state.counters["median_ms"] = bench::median(measured) * 1e3;
            state.counters["ms_at_100_columns"] = bench::median(anchored) * 1e3;
            state.counters["x_100_columns"] = bench::median(measured) / bench::median(anchored);
        }
    }
    sf::RunLoop::main().reset();
    sf::RunLoop::main().useManualClock(false);
}
BENCHMARK(BM_GrowthChartSideScrollFrame)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

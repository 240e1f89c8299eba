#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/DataDirectory.h"
#include "growth/GrowUpViewController.h"
#include "growth/HeightView.h"
#include "training/SportLogView.h"
#include "ui/controllers/UINavigationController.h"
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

void BM_GrowthTabRedrawWithCalendar(benchmark::State& state)
{
    // The reply writes user defaults: keep them out of the working directory.
    auto scratch = std::filesystem::temp_directory_path() / "schoolfit-growth-bench";
    std::filesystem::create_directories(scratch);
    sf::setDataDirectory(scratch.string());
    auto window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    auto screen = std::make_shared<GrowUpViewController>();
    window->setRootViewController(std::make_shared<sf::UINavigationController>(screen));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    screen->indexReplied(sf::Value::dictionary({ { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "student_info", sf::Value::dictionary({ { "student_id", "31" }, { "student_name", "李小明" }, { "sex", "1" }, { "grade", "3" }, { "height", "134.0" }, { "weight", "29.6" }, { "bmi", "16.5" }, { "bmi_type", "正常" }, { "img", "" } }) } }) } }));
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

} // namespace

// The result history list the scroll benchmarks turn: a screen-sized root with the list below a
// 64-point bar, loaded with a number of rows, and the wheel steps a person would give it.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "training/SportHistoryView.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/graphics/UIScreen.h"

namespace bench {

inline sf::Value historyRows(int count)
{
    sf::Value list = sf::Value::array();
    for (int i = 0; i < count; ++i) {
        std::string day = "2026-03-";
        day += std::to_string(1 + i % 28);
        list.append(sf::Value::dictionary({ { "id", std::to_string(i) }, { "time", day },
            { "score", std::to_string(100 + i) }, { "level", std::to_string(i % 5) } }));
    }
    return sf::Value::dictionary(
        { { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "history_list", list }, { "next", "0" } }) } });
}

struct HistoryList {
    static constexpr double kBarHeight = 64;

    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    std::shared_ptr<sf::UIView> root = std::make_shared<sf::UIView>(sf::CGRect { { 0, 0 }, size });
    std::shared_ptr<SportHistoryView> history;
    double direction = 1;

    explicit HistoryList(int rows)
    {
        root->setBackgroundColor(sf::UIColor::whiteColor());
        history = SportHistoryView::initWithFrame({ 0, kBarHeight, size.width, size.height - kBarHeight });
        history->itemStr = std::string(1, '3');
        root->addSubview(history);
        history->historyReplied(historyRows(rows));
        root->layoutIfNeeded();
    }

    sf::UITableView& table() const { return *history->ZXTableView; }

    // One wheel step of `points` over the list, turning back at either end.
    void wheel(double points)
    {
        const double offset = table().contentOffset().y;
        const double bottom = table().contentSize().height - table().bounds().height();
        if (offset + direction * points > bottom || offset + direction * points < 0)
            direction = -direction;
        sf::UIWheelEvent event;
        event.location = { size.width / 2, kBarHeight + (size.height - kBarHeight) / 2 };
        event.deltaY = direction * points;
        sf::dispatchWheel(root, event);
    }

    // The list's pixels at a scale, in bytes.
    std::size_t areaBytes(double scale) const
    {
        return std::size_t(size.width * scale) * 4 * std::size_t((size.height - kBarHeight) * scale);
    }
};

// The real time of a benchmark's loop, started where it is made.
class WallClock {
public:
    void stop() { m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }
    double secondsPerIteration(const benchmark::State& state) const
    {
        return state.iterations() > 0 ? m_seconds / double(state.iterations()) : 0;
    }

private:
    std::chrono::steady_clock::time_point m_start { std::chrono::steady_clock::now() };
    double m_seconds { 0 };
};

// The median seconds of `runs` calls of `work`.
template <typename Work>
double medianSeconds(int runs, Work&& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

// The anchor of a scroll step: the list area's pixels copied once (median seconds).
inline double listAreaMemcpySeconds(std::size_t bytes)
{
    std::vector<unsigned char> from(bytes, 0x7f), to(bytes);
    return medianSeconds(201, [&] {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

} // namespace bench

// The result-entry scene at 50 Hz as CPU time per tick: the wave's step, the partial frame and
// the upload of the drawn rectangles (50 ticks of 3 ms would be 15 % of one core). With DISPLAY
// set (Xvfb), the same scene and an idle window in a real window: the process's share of one
// core and the loop's wake-ups per second.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <vector>

#include "foundation/HttpClient.h"
#include "foundation/RunLoop.h"
#include "training/DashboardView.h"
#include "training/WaterWaveView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"
#include "ui/window/DisplayHost.h"

namespace {

struct Scene {
    sf::CGSize size = sf::UIScreen::mainScreen().bounds().size;
    std::shared_ptr<sf::UIView> root = std::make_shared<sf::UIView>(sf::CGRect { { 0, 0 }, size });
    std::shared_ptr<DashboardView> dial = DashboardView::initWithFrame({ 15, 50, size.width - 30, size.width - 30 }, 1);
    std::shared_ptr<WaterWaveView> wave = WaterWaveView::initWithWaterWaveColor(sf::UIColor::grayColor());

    Scene()
    {
        root->setBackgroundColor(sf::UIColor::whiteColor());
        dial->updatPointerforTagAng(100);
        wave->setFrame({ 0, 80, size.width, size.height });
        root->addSubview(dial);
        root->addSubview(wave);
        // A still 10 x 10 view elsewhere, which must not be drawn again.
        auto still = std::make_shared<sf::UIView>(sf::CGRect { 5, size.height - 15, 10, 10 });
        still->setBackgroundColor(sf::UIColor::redColor());
        root->addSubview(still);
    }
};

// Copies the drawn rectangles, as SDL's partial texture update does.
void upload(const sf::UIRenderer& renderer, std::vector<unsigned char>& texture)
{
    cairo_surface_t* surface = renderer.surface();
    const unsigned char* pixels = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    texture.resize(std::size_t(stride) * std::size_t(cairo_image_surface_get_height(surface)));
    for (const sf::PixelRect& r : renderer.lastDamage().rects()) {
        for (int y = r.y; y < r.y + r.height; ++y)
            std::memcpy(texture.data() + std::ptrdiff_t(y) * stride + r.x * 4, pixels + std::ptrdiff_t(y) * stride + r.x * 4,
                std::size_t(r.width) * 4);
    }
}

void resultSceneTicks(benchmark::State& state, bool needle)
{
    Scene scene;
    sf::UIRenderer renderer(scene.size, 2);
    std::vector<unsigned char> texture;
    renderer.render(*scene.root);
    long long pixels = 0;
    float delta = 1;
    for (auto _ : state) {
        scene.wave->createWaveMotion();
        if (needle) {
            if (scene.dial->angle() > 260 || scene.dial->angle() < 10)
                delta = -delta;
            scene.dial->updatPointer(delta);
        }
        renderer.renderIfNeeded(*scene.root);
        upload(renderer, texture);
        pixels += renderer.lastDamage().area();
    }
    state.counters["drawn_share"] = double(pixels) / double(state.iterations())
        / double(cairo_image_surface_get_width(renderer.surface()) * cairo_image_surface_get_height(renderer.surface()));
}

void BM_ResultSceneTick(benchmark::State& state)
{
    resultSceneTicks(state, false);
}
BENCHMARK(BM_ResultSceneTick)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ResultSceneTickWithNeedle(benchmark::State& state)
{
    resultSceneTicks(state, true);
}
BENCHMARK(BM_ResultSceneTickWithNeedle)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every thread's sleeps that ended (the loop's and the HTTP worker's wake-ups among them).
long contextSwitches()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Seconds of the real window: the whole process's CPU over wall time, and how often the loop woke.
void windowRun(benchmark::State& state, bool animate)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display || !sf::DisplayHost::displayAvailable()) {
        state.SkipWithError("no display (run under Xvfb with DISPLAY set)");
        return;
    }
    const double seconds = 3;
    // The app always has its HTTP worker; idle, it must sleep too.
    sf::HttpClient::shared();
    for (auto _ : state) {
        Scene scene;
        if (!animate) {
            // Without the wave nothing is scheduled: the window should sleep.
            scene.wave->removeFromSuperview();
            scene.wave.reset();
        }
        sf::DisplayHost host(scene.root, 0);
        std::string error;
        if (!host.open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        // Let the window settle, then measure.
        double cpu0 = 0;
        long wakes0 = 0, switches0 = 0;
        auto wall0 = std::chrono::steady_clock::now();
        sf::RunLoop::main().dispatchAfter(0.5, [&] {
            cpu0 = cpuSeconds();
            wakes0 = host.wakeups();
            switches0 = contextSwitches();
            wall0 = std::chrono::steady_clock::now();
        });
        sf::RunLoop::main().dispatchAfter(0.5 + seconds, [&] { host.stop(); });
        host.run();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["core_share"] = (cpuSeconds() - cpu0) / wall;
        state.counters["wakeups_per_s"] = double(host.wakeups() - wakes0) / wall;
        state.counters["thread_wakeups_per_s"] = double(contextSwitches() - switches0) / wall;
    }
}

void BM_ResultSceneInWindow(benchmark::State& state)
{
    windowRun(state, true);
}
BENCHMARK(BM_ResultSceneInWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleWindow(benchmark::State& state)
{
    windowRun(state, false);
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

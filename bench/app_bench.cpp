#include <cairo.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <png.h>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "Median.h"
#include "ProcessMemory.h"
#include "app/RootTabBarViewController.h"
#include "foundation/DataDirectory.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/driver/PngWriter.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

// The signed-in tab shell in a laid-out window.
static std::shared_ptr<sf::UIWindow> makeTabShellWindow()
{
    auto window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    auto shell = std::make_shared<RootTabBarViewController>();
    auto navigation = std::make_shared<sf::UINavigationController>(shell);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// One full redraw of the signed-in tab shell at scale 2.
static void BM_TabShellFullRedraw(benchmark::State& state)
{
    auto window = makeTabShellWindow();
    sf::UIRenderer renderer(window->bounds().size, 2);
    for (auto _ : state)
        renderer.render(*window);
}
BENCHMARK(BM_TabShellFullRedraw)->Unit(benchmark::kMillisecond);

// Encoding the tab shell's screenshot at scale 2 into a PNG file.
static void BM_TabShellScreenshotPng(benchmark::State& state)
{
    auto window = makeTabShellWindow();
    sf::UIRenderer renderer(window->bounds().size, 2);
    renderer.render(*window);
    auto path = (std::filesystem::temp_directory_path() / "schoolfit-bench-shot.png").string();
    std::string error;
    for (auto _ : state) {
        if (!sf::PngWriter::write(renderer.surface(), path, error))
            state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_TabShellScreenshotPng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The anchor beside it: the same pixels through plain libpng at compression level 1.
static void BM_TabShellPngLibpngLevel1(benchmark::State& state)
{
    auto window = makeTabShellWindow();
    sf::UIRenderer renderer(window->bounds().size, 2);
    renderer.render(*window);
    cairo_surface_t* surface = renderer.surface();
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto path = (std::filesystem::temp_directory_path() / "schoolfit-bench-anchor.png").string();
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
            PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < height; ++y) {
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < width; ++x) {
                row[std::size_t(x) * 3] = static_cast<unsigned char>(pixels[x] >> 16);
                row[std::size_t(x) * 3 + 1] = static_cast<unsigned char>(pixels[x] >> 8);
                row[std::size_t(x) * 3 + 2] = static_cast<unsigned char>(pixels[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_TabShellPngLibpngLevel1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The app from process start to its first screenshot, headless and without a service, beside
// its anchor: a process that draws one Chinese label and writes it at libpng level 1. The two
// run in turns; the counters give the medians of each one's time and peak resident size, and
// the app's ratios to the anchor (processor time as well, as a busy machine stretches real time).
// The first start fills the artwork cache and later ones find it, as a person's next start
// would; with cold:1 the cache is emptied before every start.
static void BM_HeadlessStartToFirstScreenshot(benchmark::State& state)
{
    auto dir = std::filesystem::temp_directory_path() / "schoolfit-bench-start";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "screenshot " << (dir / "first.png").string() << "\nquit\n";
    const std::vector<std::string> app { SCHOOLFIT_APP_PATH, "--data-dir", (dir / "data").string(), "--service",
        "http://127.0.0.1:1/", "--headless", "--script", (dir / "script.txt").string() };
    const std::vector<std::string> anchor { SCHOOLFIT_ANCHOR_LABEL_PATH, (dir / "label.png").string() };
    std::vector<double> appSeconds, anchorSeconds, appCpu, anchorCpu, appPeaks, anchorPeaks;
    const bool cold = state.range(0) != 0;
    for (auto _ : state) {
        if (cold)
            std::filesystem::remove_all(dir / "data" / "Library" / "Caches");
        const ChildRun started = runChild(app);
        const ChildRun label = runChild(anchor);
        if (!started.ok || !label.ok) {
            state.SkipWithError(started.ok ? "the anchor failed" : "the app failed");
            return;
        }
        state.SetIterationTime(started.seconds);
        appSeconds.push_back(started.seconds);
        anchorSeconds.push_back(label.seconds);
        appCpu.push_back(started.cpuSeconds);
        anchorCpu.push_back(label.cpuSeconds);
        appPeaks.push_back(started.peakKilobytes);
        anchorPeaks.push_back(label.peakKilobytes);
    }
    state.counters["median_ms"] = bench::median(appSeconds) * 1e3;
    state.counters["anchor_ms"] = bench::median(anchorSeconds) * 1e3;
    state.counters["x_anchor_time"] = bench::median(appSeconds) / bench::median(anchorSeconds);
    state.counters["cpu_ms"] = bench::median(appCpu) * 1e3;
    state.counters["anchor_cpu_ms"] = bench::median(anchorCpu) * 1e3;
    state.counters["x_anchor_cpu"] = bench::median(appCpu) / bench::median(anchorCpu);
    state.counters["peak_mb"] = bench::median(appPeaks) / 1024;
    state.counters["anchor_peak_mb"] = bench::median(anchorPeaks) / 1024;
    state.counters["x_anchor_memory"] = bench::median(appPeaks) / bench::median(anchorPeaks);
}
BENCHMARK(BM_HeadlessStartToFirstScreenshot)->ArgName("cold")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <benchmark/benchmark.h>

#include "app/RootTabBarViewController.h"
#include "foundation/DataDirectory.h"
#include "ui/UINavigationController.h"
#include "ui/UIRenderer.h"
#include "ui/UIScreen.h"
#include "ui/UIWindow.h"
#include "ui/host/PngWriter.h"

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
BENCHMARK(BM_TabShellScreenshotPng)->Unit(benchmark::kMillisecond);

// The app from process start to its first drawn frame, headless, without a service.
static void BM_HeadlessStartToFirstFrame(benchmark::State& state)
{
    auto dir = std::filesystem::temp_directory_path() / "schoolfit-bench-start";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "screenshot " << (dir / "first.png").string() << "\nquit\n";
    std::string command = std::string("'") + SCHOOLFIT_APP_PATH + "' --data-dir '" + (dir / "data").string()
        + "' --service http://127.0.0.1:1/ --headless --script '" + (dir / "script.txt").string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("the app failed");
    }
}
BENCHMARK(BM_HeadlessStartToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

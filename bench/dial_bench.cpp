// Frames of the result-entry screen: the wave backdrop redraws 50 times a second over the dial.
#include <benchmark/benchmark.h>

#include "foundation/Value.h"
#include "training/DashboardView.h"
#include "training/ResultValueModel.h"
#include "training/WaterWaveView.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace {

// Every value in each row is a string, numbers included, and the four rows go under "oil_list"
// next to a "delta" of "1".
sf::Value gradedTable()
{
    sf::Value list = sf::Value::array();
    const char* rows[][4] = { { "ff7e78", "不及格", "60", "20" }, { "fccc5e", "及格", "70", "30" },
        { "6de58e", "良好", "80", "25" }, { "55b7f6", "优秀", "90", "25" } };
    for (const auto& row : rows)
        list.append(sf::Value::dictionary({ { "color", row[0] }, { "level", row[1] }, { "record", row[2] }, { "angle", row[3] } }));
    return sf::Value::dictionary({ { "delta", "1" }, { "oil_list", list } });
}

// The screen's layout: white background, the dial (15, 50, D, D) and the wave (0, 80, W, H) over it.
struct ResultScreen {
    // Members initialize in declaration order, so screen is set before root and dial read its
    // width and height; declaring it lower would leave them reading an uninitialized size.
    sf::CGSize screen = sf::UIScreen::mainScreen().bounds().size;
    std::shared_ptr<sf::UIView> root = std::make_shared<sf::UIView>(sf::CGRect { 0, 0, screen.width, screen.height });
    // The dial is square, with side screen width minus 30. A 375-wide screen gives a 345 x 345
    // dial at x 15.
    std::shared_ptr<DashboardView> dial = DashboardView::initWithFrame({ 15, 50, screen.width - 30, screen.width - 30 }, 1);
    std::shared_ptr<WaterWaveView> wave = WaterWaveView::initWithWaterWaveColor(sf::UIColor::grayColor());

    ResultScreen()
    {
        root->setBackgroundColor(sf::UIColor::whiteColor());
        ResultValueModel model(ResultValueModel::Variant::Graded, "5");
        // The model takes the graded table and an empty Value before the dial's four arrays are
        // copied from it.
        model.loadTable(gradedTable(), sf::Value());
        dial->setRangArr(model.rangArr());
        dial->setRangColorArr(model.rangColorArr());
        dial->setShowVuleArr(model.showVuleArr());
        dial->setLevelArr(model.levelArr());
        // The needle is set once here, and neither timed loop moves it.
        dial->updatPointerforTagAng(100);
        wave->setFrame({ 0, 80, screen.width, screen.height });
        root->addSubview(dial);
        // The wave is added after the dial, so it sits above the dial in the subview order.
        root->addSubview(wave);
    }
};

// Each iteration advances the wave one step and then renders the whole root at scale 2, so the
// dial and the background are redrawn every frame too.
void BM_DialFullFrame(benchmark::State& state)
{
    ResultScreen screen;
    sf::UIRenderer renderer(screen.screen, 2);
    for (auto _ : state) {
        screen.wave->createWaveMotion();
        renderer.render(*screen.root);
    }
}
BENCHMARK(BM_DialFullFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// This runs the same wave step, but the renderer is sized to the wave and draws only the wave.
// Subtracting its time from BM_DialFullFrame leaves the cost of the rest of the screen.
void BM_WaveLayersAlone(benchmark::State& state)
{
    ResultScreen screen;
    sf::UIRenderer renderer(screen.wave->bounds().size, 2);
    for (auto _ : state) {
        screen.wave->createWaveMotion();
        renderer.render(*screen.wave);
    }
}
BENCHMARK(BM_WaveLayersAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

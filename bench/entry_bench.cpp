// The result-entry screen as the parent uses it: a held plus button steps the value and turns
// the needle, while the wave backdrop animates under the value.
#include <benchmark/benchmark.h>

#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "training/SportRecodViewController.h"
#include "ui/controllers/UINavigationController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace {

// The reply has the shape the screen receives from the service: VisitorResult with result "0",
// delta "1" and five rows, the last two sharing a color.
sf::Value tableReply()
{
    sf::Value list = sf::Value::array();
    const char* rows[][4] = { { "ffb3ad", "0", "60", "20" }, { "feda8e", "1", "80", "20" }, { "8de5a8", "2", "100", "20" },
        { "83bcf1", "3", "120", "20" }, { "83bcf1", "4", "140", "20" } };
    for (const auto& row : rows)
        list.append(sf::Value::dictionary({ { "color", row[0] }, { "level", row[1] }, { "record", row[2] }, { "angle", row[3] } }));
    return sf::Value::dictionary({ { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "delta", "1" }, { "oil_list", list } }) } });
}

// The graded entry screen pushed in a shown window, its table loaded.
struct EntryScreen {
    std::shared_ptr<sf::UIWindow> window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    std::shared_ptr<SportRecodViewController> screen = std::make_shared<SportRecodViewController>();

    // The item id is stored before the controller is placed in the window.
    explicit EntryScreen(const std::string& item = "3")
    {
        // The main loop runs on a manual clock for the object's lifetime, and the destructor turns
        // it back off. Timed work therefore falls due only through advance, as in
        // BM_EntryFrameWithWave.
        sf::RunLoop::main().useManualClock(true);
        screen->item_idPar = item;
        window->setRootViewController(std::make_shared<sf::UINavigationController>(screen));
        // The window is shown and laid out before the reply arrives, so the table loads into a
        // laid-out screen.
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        // The reply is handed to the controller directly, so no request is involved.
        screen->oilTableReplied(tableReply());
    }
    ~EntryScreen() { sf::RunLoop::main().useManualClock(false); }
};

void BM_EntryHeldButtonStep(benchmark::State& state)
{
    EntryScreen entry;
    auto& screen = *entry.screen;
    auto dial = screen.bigDashBoardView;
    auto field = screen.valueField();
    // Each renderer is sized to the view it draws, so a press costs only the dial and the value
    // field, not the whole window.
    sf::UIRenderer dialRenderer(dial->bounds().size, 2);
    sf::UIRenderer fieldRenderer(field->bounds().size, 2);
    bool up = true;
    for (auto _ : state) {
        const float before = screen.valueModel().offsetVule();
        if (up)
            screen.addBtnAciont();
        else
            screen.reduceBtnAciont();
        // An unchanged value after a press means the value has stopped at an end, so the direction
        // flips. At the top, one add press does nothing, and the next iteration presses reduce.
        if (screen.valueModel().offsetVule() == before)
            up = !up;
        dialRenderer.render(*dial);
        fieldRenderer.render(*field);
    }
}
BENCHMARK(BM_EntryHeldButtonStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EntryFrameWithWave(benchmark::State& state)
{
    EntryScreen entry;
    // Each frame draws the whole window, with the wave included.
    sf::UIRenderer renderer(entry.window->bounds().size, 2);
    for (auto _ : state) {
        // One wave step falls due, then the whole window is drawn.
        sf::RunLoop::main().advance(0.02);
        renderer.render(*entry.window);
    }
}
BENCHMARK(BM_EntryFrameWithWave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

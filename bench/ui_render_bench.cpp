/*
 * Times drawing a fixed screen of twelve rows with a renderer at scale 2, in two ways. One
 * benchmark does a full render on every iteration. The other asks for a render when nothing has
 * changed. Each benchmark builds its own tree and renderer outside the timed loop, and the idle
 * benchmark draws once before timing so later calls find nothing to redraw.
 */
#include <benchmark/benchmark.h>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/UIScreen.h"
#include "ui/images/UIImage.h"
#include "ui/view/UIRenderer.h"

namespace {

// A screen-sized tree of about sixty views: rows of an icon, two labels and a button,
// with rounded, bordered and translucent views among them.
std::shared_ptr<sf::UIView> makeScreen()
{
    using namespace sf;
    auto root = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    root->setBackgroundColor(UIColor::whiteColor());
    // Loaded once, and the same image is shared by every row's image view.
    auto icon = UIImage::imageNamed("icon_record");
    for (int row = 0; row < 12; ++row) {
        // Rows are 52 points tall at y = row × 52, so the twelve rows span 624 points.
        auto cell = std::make_shared<UIView>(CGRect { 0, row * 52.0, 375, 52 });
        cell->setBackgroundColor(row % 2 ? UIColor::colorWithWhite(0.97) : UIColor::whiteColor());
        auto image = std::make_shared<UIImageView>(CGRect { 12, 11, 30, 30 });
        image->setImage(icon);
        auto name = std::make_shared<UILabel>(CGRect { 52, 6, 180, 22 });
        name->setText("跳绳 一分钟 " + std::to_string(row));
        name->setFont(UIFont::systemFontOfSize(15));
        auto detail = std::make_shared<UILabel>(CGRect { 52, 28, 180, 18 });
        detail->setText("2026-12-12 成绩 120 次");
        detail->setFont(UIFont::systemFontOfSize(12));
        detail->setTextColor(UIColor::grayColor());
        auto button = std::make_shared<UIButton>(CGRect { 290, 12, 70, 28 });
        button->setTitle("记录", UIControlStateNormal);
        button->setBackgroundColor(UIColor(0.26, 0.85, 0.87));
        button->layer().setCornerRadius(14);
        // Rows 0, 3, 6 and 9 get a one-point border.
        button->layer().setBorderWidth(row % 3 == 0 ? 1 : 0);
        // Rows 0, 4 and 8 are translucent at alpha 0.6.
        button->setAlpha(row % 4 == 0 ? 0.6 : 1);
        // Each cell gets four subviews, so the tree holds 1 + 12 × 5 = 61 views.
        for (const auto& view : std::vector<std::shared_ptr<UIView>> { image, name, detail, button })
            cell->addSubview(view);
        root->addSubview(cell);
    }
    return root;
}

void BM_FullRedrawSixtyViews(benchmark::State& state)
{
    auto root = makeScreen();
    sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 2);
    for (auto _ : state) {
        renderer.render(*root);
        benchmark::DoNotOptimize(renderer.surface());
    }
}
BENCHMARK(BM_FullRedrawSixtyViews)->Unit(benchmark::kMillisecond);

void BM_IdleFrameIsSkipped(benchmark::State& state)
{
    auto root = makeScreen();
    sf::UIRenderer renderer(sf::UIScreen::mainScreen().bounds().size, 2);
    // The first full render leaves nothing changed, so each later renderIfNeeded has no work to
    // do.
    renderer.render(*root);
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.renderIfNeeded(*root));
}
BENCHMARK(BM_IdleFrameIsSkipped);

} // namespace

/*
 * Times turning a generated article of just over 50 KB into a page with litehtml, and separately
 * times decoding one PNG. The page goes through bounding, parsing and layout, and optionally
 * drawing with cairo. article() repeats sections until the size is reached, and the first ten
 * sections carry an image. photoBytes draws a 351 × 200 picture at scale 2 and encodes it as PNG.
 * Article builds the page and decodes ten photos once. Each page iteration starts from a fresh
 * container, hands it the decoded images under the URLs the page uses, and lays out at width 375.
 * With argument 2 it also paints the first screen onto the renderer's surface.
 */
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <litehtml/litehtml.h>

#include "ui/graphics/CGContext.h"
#include "ui/images/UIImage.h"
#include "ui/view/UIRenderer.h"
#include "ui/web/HtmlContainer.h"
#include "ui/web/HtmlLimits.h"

namespace {

// A 50 KB article: headings, paragraphs of mixed Chinese and Latin text, a list, and ten images.
std::string article()
{
    std::string html = "<!DOCTYPE html><html><head><title>跳绳训练指南</title><style>"
                       "body{font-size:15px;color:#333;margin:12px} h2{color:#43d8de} img{width:100%;height:auto}"
                       ".note{background-color:#f5f5f5;border-left:3px solid #43d8de;padding:6px}</style></head><body>";
    int images = 0;
    // The size is checked before each section is added, so the page ends up over 50 KB by as much
    // as one section plus the closing tags.
    while (html.size() < 50 * 1024) {
        html += "<h2>第" + std::to_string(images + 1) + "节 动作要领</h2>";
        for (int p = 0; p < 3; ++p)
            html += "<p>双脚并拢，膝盖微屈，用手腕的力量摇绳，落地时前脚掌着地。Keep the rope turning with the wrists, "
                    "land softly on the balls of the feet and breathe evenly. 每组一分钟，组间休息三十秒，循序渐进。</p>";
        html += "<ul><li>热身五分钟</li><li>连续跳三组</li><li>拉伸放松</li></ul><p class=\"note\">注意：饭后一小时内不宜训练。</p>";
        // images++ runs after to_string, so the URLs run img0 to img9 and match the keys set in
        // the loop at 762.
        if (images < 10)
            html += "<p><img src=\"http://example.com/img" + std::to_string(images++) + ".png\" width=\"351\" height=\"200\"></p>";
    }
    return html + "</body></html>";
}

std::vector<std::uint8_t> photoBytes(int seed)
{
    auto image = sf::UIImage::imageWithSize({ 351, 200 }, 2, [seed](sf::CGContext& context) {
        // The seed shifts the red channel by 0.05 per step: seed 3 gives 0.35, so each photo's
        // bytes differ.
        context.setFillColor({ 0.2 + 0.05 * seed, 0.6, 0.8, 1 });
        context.fillRect({ 0, 0, 351, 200 });
        context.setFillColor(sf::UIColor::whiteColor());
        context.fillEllipseInRect({ 100, 40, 150, 120 });
    });
    return image->pngData();
}

struct Article {
    std::string page = article();
    std::vector<std::shared_ptr<sf::UIImage>> photos;
    Article()
    {
        for (int i = 0; i < 10; ++i)
            photos.push_back(sf::UIImage::imageWithData(photoBytes(i)));
    }
};

// The stages after the page's bytes are in, the images decoded as each arrived: bound and
// parse the page, lay it out at the screen's width (stage 1 stops here), draw the top screen at
// scale 2 (stage 2, the first full drawing).
void BM_WebPageFirstDrawing(benchmark::State& state)
{
    // Static, so the page and the ten decodes are made once and shared across both arguments and
    // every repetition.
    static const Article input;
    // Argument 1 stops after layout, and argument 2 also draws.
    const bool drawing = state.range(0) == 2;
    // Made once outside the loop, so every iteration draws onto the same surface.
    sf::UIRenderer renderer({ 375, 667 }, 2);
    for (auto _ : state) {
        sf::HtmlContainer container;
        container.setBaseURL("http://example.com/article.html");
        container.setViewportSize({ 375, 667 });
        for (int i = 0; i < 10; ++i)
            container.setImage("http://example.com/img" + std::to_string(i) + ".png", input.photos[static_cast<std::size_t>(i)]);
        // The limits are applied on every iteration, and the bounded copy is what litehtml parses.
        std::string bounded = sf::HtmlLimits().apply(input.page);
        auto document = litehtml::document::createFromUTF8(bounded.c_str(), &container, &sf::HtmlContainer::context());
        document->render(375);
        if (drawing) {
            cairo_t* cr = cairo_create(renderer.surface());
            // Scaling by 2 lets the 375 × 667 point coordinates fill the surface at scale 2.
            cairo_scale(cr, 2, 2);
            cairo_set_source_rgb(cr, 1, 1, 1);
            // The white fill paints over the previous iteration's drawing before the page is drawn
            // again.
            cairo_paint(cr);
            litehtml::position clip(0, 0, 375, 667);
            // The clip keeps drawing to the first screen. Parts of the page below 667 points are
            // laid out but not drawn.
            document->draw(reinterpret_cast<litehtml::uint_ptr>(cr), 0, 0, &clip);
            cairo_destroy(cr);
            // Flushes cairo's pending drawing to the surface before the iteration ends.
            cairo_surface_flush(renderer.surface());
        }
        benchmark::DoNotOptimize(document->height());
    }
    state.counters["page_bytes"] = static_cast<double>(input.page.size());
}
BENCHMARK(BM_WebPageFirstDrawing)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Decoding one of the article's images (351 x 200 points at scale 2) as it arrives.
void BM_WebPageImageDecode(benchmark::State& state)
{
    // The PNG bytes are made once, so each iteration times only the decode.
    const auto bytes = photoBytes(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(sf::UIImage::imageWithData(bytes));
}
BENCHMARK(BM_WebPageImageDecode)->Unit(benchmark::kMillisecond);

} // namespace

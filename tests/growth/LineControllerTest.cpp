// A growth chart's line: its point texts read once into numbers, and drawn from those numbers
// as the polyline through them, to the pixel, whatever part of it is being drawn.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "growth/ChartScale.h"
#include "growth/LineController.h"
#include "support/TestEnvironment.h"
#include "ui/driver/SurfaceDiff.h"
#include "ui/graphics/CGContext.h"
#include "ui/graphics/CGGeometryText.h"

using sf::Value;

namespace {

constexpr double kScale = 2;

// A line of `count` points that swings between the plot's top and bottom at every column.
std::shared_ptr<LineController> zigzag(std::size_t count)
{
    Value points = Value::array();
    for (std::size_t i = 0; i < count; ++i)
        points.append(sf::NSStringFromCGPoint({ ChartScale::pointX(i), i % 2 == 0 ? 10.25 : 150.5 + 0.1 * double(i) }));
    auto line = std::make_shared<LineController>(sf::CGRect { 0, 0, ChartScale::kColumnWidth * double(count), 163 });
    line->setPoints(points);
    return line;
}

struct Surface {
    cairo_surface_t* pixels;
    cairo_t* cr;
    Surface(double width, double height)
        : pixels(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width * kScale), int(height * kScale)))
        , cr(cairo_create(pixels))
    {
        cairo_scale(cr, kScale, kScale);
    }
    ~Surface()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(pixels);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// The polyline through the points stroked as one path of subpaths of `run` segments each: round
// caps and joins, 1 point wide, the first point a segment of length 0.
void strokeRuns(cairo_t* cr, const std::vector<sf::CGPoint>& points, const sf::UIColor& color, std::size_t run)
{
    if (points.empty())
        return;
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1);
    for (std::size_t first = 0; first == 0 || first + 1 < points.size(); first += run) {
        cairo_move_to(cr, points[first].x, points[first].y);
        for (std::size_t i = first == 0 ? 0 : first + 1; i <= std::min(first + run, points.size() - 1); ++i)
            cairo_line_to(cr, points[i].x, points[i].y);
    }
    cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Clips both surfaces to `clip` and draws the line into `drawn`.
void drawInClip(LineController& line, const sf::CGRect& clip, Surface& drawn, Surface& expected)
{
    for (cairo_t* cr : { drawn.cr, expected.cr }) {
        cairo_rectangle(cr, clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
        cairo_clip(cr);
    }
    sf::CGContext context(drawn.cr);
    line.drawRect(context, line.bounds());
    cairo_surface_flush(drawn.pixels);
}

// The largest difference of one colour channel between two surfaces of one size.
int largestChannelDifference(cairo_surface_t* a, cairo_surface_t* b)
{
    const int stride = cairo_image_surface_get_stride(a);
    const int rowBytes = cairo_image_surface_get_width(a) * 4;
    const unsigned char* pa = cairo_image_surface_get_data(a);
    const unsigned char* pb = cairo_image_surface_get_data(b);
    int largest = 0;
    for (int y = 0; y < cairo_image_surface_get_height(a); ++y) {
        for (int x = 0; x < rowBytes; ++x)
            largest = std::max(largest, std::abs(int(pa[y * stride + x]) - int(pb[y * stride + x])));
    }
    return largest;
}

} // namespace

class LineControllerTest : public AppTest { };

TEST_F(LineControllerTest, PointTextsAreReadOnceIntoClampedNumbers)
{
    auto line = std::make_shared<LineController>(sf::CGRect { 0, 0, 100, 163 });
    line->setPoints(Value::array({ "{18.5, 81.5}", "{55.5, 1e300}", "not a point", "{-1e9, -3}" }));
    ASSERT_EQ(line->points().count(), 4u) << "the texts stay as they were given";
    EXPECT_EQ(line->points()[1].string(), "{55.5, 1e300}");
    const std::vector<sf::CGPoint> expected { { 18.5, 81.5 }, { 55.5, ChartScale::kFarOff }, { 0, 0 },
        { -ChartScale::kFarOff, -3 } };
    EXPECT_EQ(line->pathPoints(), expected);

    line->setPoints(Value("{1, 2}"));
    EXPECT_EQ(line->points().count(), 0u);
    EXPECT_TRUE(line->pathPoints().empty()) << "a text that is not a list holds no points";
}

TEST_F(LineControllerTest, StrokeInAnyClipIsThePolylineThroughTheNumbers)
{
    auto line = zigzag(60);
    line->setBfColor(sf::UIColor::blackColor());
    const double width = line->frame().size.width;
    // Clips on whole and half pixels, narrow and wide, cutting steep segments anywhere along
    // them, over the first and the last point.
    const sf::CGRect clips[] = { { 0, 0, 40, 163 }, { 18, 0, 1, 163 }, { 100.5, 0, 7.5, 163 }, { 250, 20, 300, 40 },
        { 361, 0, 0.5, 163 }, { 37 * 30 + 3, 140, 37, 23 }, { width - 20, 0, 20, 163 }, { 0, 0, width, 163 } };
    for (const sf::CGRect& clip : clips) {
        Surface drawn(width, 163), whole(width, 163);
        drawInClip(*line, clip, drawn, whole);
        strokeRuns(whole.cr, line->pathPoints(), sf::UIColor::blackColor(), line->pathPoints().size());
        cairo_surface_flush(whole.pixels);
        const sf::SurfaceDiff diff = sf::SurfaceDiff::between(drawn.pixels, whole.pixels);
        EXPECT_EQ(diff.differing, 0) << "clip at x " << clip.origin.x << ", first at pixel " << diff.firstX << ","
                                     << diff.firstY;
    }
}

// A line of more than 64 segments is stroked in runs of 16, and only in the runs that reach the
// drawn area: in any clip, the line as every run of it stroked there, but for a few levels of
// rounding in the rows where a run left out would have ended (a run wrongly left out differs by
// far more).
TEST_F(LineControllerTest, ALongLineIsStrokedInTheRunsThatReachTheClip)
{
    constexpr std::size_t kRun = 16;
    auto line = zigzag(200);
    line->setBfColor(sf::UIColor::blackColor());
    const double width = line->frame().size.width;
    const double joint = ChartScale::pointX(4 * kRun);
    const sf::CGRect clips[] = { { joint - 20, 0, 40, 163 }, { joint - 1, 0, 1.5, 163 }, { joint + 0.5, 30, 3, 40 },
        { ChartScale::pointX(9 * kRun) - 60, 0, 61, 163 }, { 100, 0, 300, 163 }, { width - 50, 0, 50, 163 } };
    for (const sf::CGRect& clip : clips) {
        Surface drawn(width, 163), every(width, 163);
        drawInClip(*line, clip, drawn, every);
        strokeRuns(every.cr, line->pathPoints(), sf::UIColor::blackColor(), kRun);
        cairo_surface_flush(every.pixels);
        EXPECT_LE(largestChannelDifference(drawn.pixels, every.pixels), 3) << "clip at x " << clip.origin.x;
    }
}

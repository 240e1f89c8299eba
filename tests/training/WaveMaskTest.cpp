// The wave's coverage mask: exact pixel areas below each line, layers combined as alphas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "training/WaveMask.h"

namespace {

using wave_mask::Area;
using wave_mask::Line;

struct Mask {
    Area area;
    int stride;
    std::vector<unsigned char> bytes;

    int at(int x, int y) const
    {
        return bytes[std::size_t(y - area.y) * std::size_t(stride) + std::size_t(x - area.x)];
    }
};

Mask render(const std::vector<Line>& lines, double alpha, Area area)
{
    Mask mask { area, area.width + 3, {} };
    wave_mask::render(lines, alpha, area, mask.bytes, mask.stride);
    return mask;
}

Line flat(double y, double x0 = 0, int points = 9)
{
    return { x0, 1, std::vector<double>(std::size_t(points), y) };
}

} // namespace

TEST(WaveMask, CoverageIsThePixelAreaBelowTheLine)
{
    // One opaque layer over columns 0 to 7 and rows 0 to 9.
    const Area area { 0, 0, 8, 10 };
    // y = x: the diagonal halves the pixels it crosses.
    Line diagonal { 0, 1, {} };
    for (int x = 0; x <= 8; ++x)
        diagonal.y.push_back(x);
    // A line one pixel down for every two across, through point spacing of 2.
    Line gentle { 0, 2, { 2, 3, 4, 5, 6 } };
    struct Case {
        std::string name;
        Line line;
        int x, y, value;
    };
    const std::vector<Case> cases {
        { "above a flat line", flat(4.25), 3, 3, 0 },
        { "on a flat line", flat(4.25), 3, 4, 191 },
        { "below a flat line", flat(4.25), 3, 5, 255 },
        { "far below a flat line", flat(4.25), 3, 9, 255 },
        { "on a whole-pixel flat line", flat(4), 3, 4, 255 },
        { "just above a whole-pixel flat line", flat(4), 3, 3, 0 },
        { "crossed by the diagonal", diagonal, 5, 5, 128 },
        { "right of the diagonal", diagonal, 5, 4, 0 },
        { "left of the diagonal", diagonal, 4, 5, 255 },
        // Pixel (0, 2): the line runs from 2 to 2.5 across it, covering 1 - 0.25.
        { "under a gentle slope", gentle, 0, 2, 191 },
        { "under a gentle slope, next column", gentle, 1, 2, 64 },
        { "half a column inside the area", flat(0, 0.5), 0, 5, 128 },
        { "beside the area's end", flat(0, 0, 5), 4, 5, 0 },
    };
    for (const Case& c : cases) {
        Mask mask = render({ c.line }, 1, area);
        EXPECT_EQ(mask.at(c.x, c.y), c.value) << c.name;
    }
}

TEST(WaveMask, LayersCombineAsAlphasOverOneAnother)
{
    const Area area { 0, 0, 4, 12 };
    // Lines at rows 2, 5 and 8, each layer 0.04: one, two and three layers over one another.
    Mask mask = render({ flat(2), flat(5), flat(8) }, 0.04, area);
    const struct {
        int y, value;
    } rows[] = { { 1, 0 }, { 3, 10 }, { 6, 20 }, { 9, 29 }, { 11, 29 } };
    for (const auto& row : rows)
        for (int x = 0; x < area.width; ++x)
            EXPECT_EQ(mask.at(x, row.y), row.value) << "row " << row.y;
}

TEST(WaveMask, AnAreaAwayFromTheOriginReadsTheSamePixels)
{
    Line wave { 0.3, 1.7, {} };
    for (int i = 0; i < 40; ++i)
        wave.y.push_back(20 + 9 * std::sin(i * 0.4));
    const Mask whole = render({ wave }, 0.5, { 0, 0, 70, 40 });
    const Mask part = render({ wave }, 0.5, { 13, 17, 21, 9 });
    for (int y = 17; y < 26; ++y)
        for (int x = 13; x < 34; ++x)
            ASSERT_EQ(part.at(x, y), whole.at(x, y)) << x << "," << y;
}

TEST(WaveMask, LinesBeyondReasonLeaveSensiblePixels)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Area area { 0, 0, 6, 6 };
    struct Case {
        const char* name;
        Line line;
        int value;
    };
    const Case cases[] = {
        { "far above", flat(-1e300), 255 },
        { "far below", flat(1e300), 0 },
        { "not a number", flat(nan), 0 },
        { "infinite", flat(inf), 0 },
        { "one point", flat(2, 0, 1), 0 },
        { "no spacing", Line { 0, 0, { 1, 1, 1 } }, 0 },
        { "far to the side", flat(0, 1e300), 0 },
    };
    for (const Case& c : cases) {
        Mask mask = render({ c.line }, 1, area);
        EXPECT_EQ(mask.at(2, 4), c.value) << c.name;
    }
    // An empty area writes nothing.
    std::vector<unsigned char> bytes(4, 7);
    wave_mask::render(std::vector<Line> { flat(1) }, 1, { 0, 0, 0, 5 }, bytes, 4);
    EXPECT_TRUE(bytes.empty());
}

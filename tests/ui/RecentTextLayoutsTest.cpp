// Views showing the same text in the same box share one layout; the oldest ones make room.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ui/text/RecentTextLayouts.h"

namespace sf::test {

TEST(RecentTextLayouts, SharesALayoutPerTextStyleAndBoxAndDropsTheOldest)
{
    RecentTextLayouts layouts;
    TextStyle style;
    AttributedString text("跳绳 120");
    auto first = layouts.layout(text, style, 100, 40);
    EXPECT_EQ(layouts.layout(AttributedString("跳绳 120"), style, 100, 40), first);

    TextStyle red = style;
    red.color = UIColor::redColor();
    struct Other {
        const char* name;
        AttributedString text;
        TextStyle style;
        CGFloat width;
        CGFloat maxHeight;
    };
    const Other others[] = {
        { "text", AttributedString("跳绳 121"), style, 100, 40 },
        { "colour", text, red, 100, 40 },
        { "width", text, style, 60, 40 },
        { "height", text, style, 100, 20 },
    };
    for (const Other& other : others)
        EXPECT_NE(layouts.layout(other.text, other.style, other.width, other.maxHeight), first) << other.name;

    // A NaN box is laid out every time and never kept, so it cannot clog the table.
    const std::size_t kept = layouts.size();
    const CGFloat nan = std::numeric_limits<CGFloat>::quiet_NaN();
    EXPECT_NE(layouts.layout(text, style, nan, 0), layouts.layout(text, style, nan, 0));
    EXPECT_EQ(layouts.size(), kept);

    for (std::size_t i = 0; i < RecentTextLayouts::capacity; ++i)
        layouts.layout(AttributedString(std::to_string(i)), style, 100, 40);
    EXPECT_EQ(layouts.size(), RecentTextLayouts::capacity);
    auto again = layouts.layout(text, style, 100, 40);
    EXPECT_NE(again, first);
    EXPECT_EQ(again->size(), first->size());
}

} // namespace sf::test

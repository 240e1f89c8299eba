/*
 * Turns a tick list into a linear map onto the 163-point plot, with the first tick at the bottom
 * (y 163) and the last at the top (y 0). It also writes the extra top-tick labels.
 */
#include "growth/ChartScale.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

std::optional<ChartScale> ChartScale::fromTicks(const sf::Value& ticks)
{
    if (ticks.count() == 0)
        return std::nullopt;
    const double first = ticks[std::size_t { 0 }].doubleValue();
    const double last = ticks[ticks.count() - 1].doubleValue();
    if (!std::isfinite(first) || !std::isfinite(last) || !(last > first))
        return std::nullopt;
    // With ticks 100, 110, 120 the factor is 163/20 = 8.15, so y(110) = 163 - 10 × 8.15 = 81.5. A
    // span so small or so large that the factor comes out infinite or 0 yields nothing.
    const double factor = kPlotHeight / (last - first);
    if (!std::isfinite(factor) || factor <= 0)
        return std::nullopt;
    return ChartScale(first, last, factor);
}

sf::CGFloat ChartScale::clampCoordinate(double value)
{
    // NaN maps to 0, and infinities clamp to ±kFarOff.
    if (std::isnan(value))
        return 0;
    return std::clamp(value, -kFarOff, kFarOff);
}

std::optional<sf::CGFloat> ChartScale::y(double value) const
{
    if (!std::isfinite(value))
        return std::nullopt;
    return clampCoordinate(kPlotHeight - (value - m_first) * m_factor);
}

sf::CGFloat ChartScale::height(double span) const
{
    return clampCoordinate(span * m_factor);
}

std::string ChartScale::wholeTopTick(const sf::Value& before, const sf::Value& last)
{
    // Whole numbers as the platform reads them; the sum is kept within an int.
    const double tick = 2.0 * static_cast<double>(last.intValue()) - static_cast<double>(before.intValue());
    // The sum runs in double, so it cannot overflow int before the clamp. Before 110 and last 120
    // give 130, written as "130".
    const int value = static_cast<int>(std::clamp(tick, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string ChartScale::decimalTopTick(const sf::Value& before, const sf::Value& last)
{
    const double l = last.doubleValue();
    // Before 110.0 and last 120.5 give 131.0. The 400-byte buffer holds the widest "%0.1f" of any
    // finite double.
    const double tick = l + (l - before.doubleValue());
    char text[400];
    std::snprintf(text, sizeof text, "%0.1f", tick);
    return text;
}

#pragma once

#include <optional>
#include <string>

#include "foundation/Value.h"
#include "ui/graphics/Geometry.h"

// The arithmetic of a growth chart: columns of 37 points, a plot 163 points high, and the
// value scale between the first and the last tick. Outside input never yields a coordinate
// that is not finite or absurdly far off the plot.
class ChartScale {
public:
    static constexpr sf::CGFloat kColumnWidth = 37;
    static constexpr sf::CGFloat kPlotHeight = 163;
    // Coordinates are kept within this distance of the plot.
    static constexpr sf::CGFloat kFarOff = 100000;

    // Nothing when the last tick is not above the first, or the span is too small or too
    // large to scale by.
    static std::optional<ChartScale> fromTicks(const sf::Value& ticks);

    sf::CGFloat first() const { return m_first; }
    sf::CGFloat last() const { return m_last; }
    // The plot's y of a value, clamped to the far-off band; nothing for a non-finite value.
    std::optional<sf::CGFloat> y(double value) const;
    // A value span measured on the plot.
    sf::CGFloat height(double span) const;

    // The centre x of the points of row i.
    static sf::CGFloat pointX(std::size_t row) { return kColumnWidth * static_cast<sf::CGFloat>(row) + kColumnWidth / 2; }
    static sf::CGFloat clampCoordinate(double value);

    // The extra top ticks: the height chart's "%d" of 2L - P with whole numbers, the weight
    // chart's "%0.1f" of L + (L - P) with decimals (L the last tick, P the one before).
    static std::string wholeTopTick(const sf::Value& before, const sf::Value& last);
    static std::string decimalTopTick(const sf::Value& before, const sf::Value& last);

private:
    ChartScale(double first, double last, double factor)
        : m_first(first)
        , m_last(last)
        , m_factor(factor)
    {
    }

    double m_first;
    double m_last;
    double m_factor;
};

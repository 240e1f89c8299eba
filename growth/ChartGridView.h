#pragma once

#include <vector>

#include "ui/view/UIView.h"

// The banded grid of a growth chart's plot: for every column and every tick but the first, a
// band from the tick's height down towards the next lower tick, with a thin top line; even
// columns white, odd columns "fbfbfb". One view draws every band, and only the columns that
// show, so a long series costs no more than a short one.
class ChartGridView : public sf::UIView {
public:
    // bandTops: the plot y of every tick but the first; bandHeight: the height of each band.
    ChartGridView(const sf::CGRect& frame, std::size_t columns, std::vector<sf::CGFloat> bandTops,
        sf::CGFloat bandHeight);

    std::size_t columns() const { return m_columns; }
    // The band of a column under a tick (index into the ticks, 1 and up).
    sf::CGRect bandRect(std::size_t column, std::size_t tick) const;
    std::size_t bandCount() const { return m_bandTops.size(); }

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "ChartGridView"; }

private:
    std::size_t m_columns;
    std::vector<sf::CGFloat> m_bandTops;
    sf::CGFloat m_bandHeight;
};

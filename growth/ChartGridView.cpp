/*
 * Draws the grid from the tick positions handed in at construction and takes no touches itself.
 * bandRect places a band at column × 37 points across, at the stored top of its tick. drawRect
 * asks cairo for the clip extents and walks only the columns they cover, painting each band and
 * then its 0.5-point top line.
 */
#include "growth/ChartGridView.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "growth/ChartScale.h"
#include "ui/graphics/CGContext.h"

ChartGridView::ChartGridView(const sf::CGRect& frame, std::size_t columns, std::vector<sf::CGFloat> bandTops,
    sf::CGFloat bandHeight)
    : UIView(frame)
    , m_columns(columns)
    , m_bandTops(std::move(bandTops))
    , m_bandHeight(std::max<sf::CGFloat>(0, bandHeight))
{
    setUserInteractionEnabled(false);
}

sf::CGRect ChartGridView::bandRect(std::size_t column, std::size_t tick) const
{
    // Ticks count from 1, and tick 1 reads m_bandTops[0]. Tick 0, or any tick past the stored
    // tops, gives an empty rectangle.
    if (tick == 0 || tick > m_bandTops.size())
        return {};
    return { ChartScale::kColumnWidth * static_cast<sf::CGFloat>(column), m_bandTops[tick - 1], ChartScale::kColumnWidth,
        m_bandHeight };
}

void ChartGridView::drawRect(sf::CGContext& context, const sf::CGRect&)
{
    if (m_columns == 0 || m_bandTops.empty())
        return;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    cairo_clip_extents(context.cairo(), &x1, &y1, &x2, &y2);
    // The column range comes from the clip. With x from 50 to 120, floor(50/37) = 1 and
    // ceil(120/37) = 4, so columns 1 to 3 are drawn. The end is capped at m_columns, and both ends
    // are kept at 0 or above.
    const auto firstColumn = static_cast<std::size_t>(std::max(0.0, std::floor(x1 / ChartScale::kColumnWidth)));
    const auto endColumn = std::min(m_columns, static_cast<std::size_t>(std::max(0.0, std::ceil(x2 / ChartScale::kColumnWidth))));

    // The odd-column colour is parsed once and reused by every later draw.
    static const sf::UIColor odd = PreHelper::colorWithHexString("fbfbfb");
    const sf::UIColor line = AppColors::hint();
    for (std::size_t column = firstColumn; column < endColumn; ++column) {
        // From the top tick down, as the bands are stacked.
        for (std::size_t tick = m_bandTops.size(); tick >= 1; --tick) {
            const sf::CGRect band = bandRect(column, tick);
            context.setFillColor(column % 2 == 0 ? sf::UIColor::whiteColor() : odd);
            context.fillRect(band);
            context.setFillColor(line);
            context.fillRect({ band.origin.x, band.origin.y, ChartScale::kColumnWidth, 0.5 });
        }
    }
}

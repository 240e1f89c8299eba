#include "growth/LineController.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <memory>

#include "CommonProject/Src/Helper/AppColors.h"
#include "growth/ChartScale.h"
#include "growth/PointButtonView.h"
#include "ui/graphics/CGContext.h"
#include "ui/graphics/CGGeometryText.h"

namespace {

constexpr int kMarkerTagBase = 600;
constexpr sf::CGFloat kMarkerSize = 28;

} // namespace

LineController::LineController(const sf::CGRect& frame)
    : UIView(frame)
{
    setBackgroundColor(sf::UIColor::clearColor());
    setUserInteractionEnabled(true);
}

void LineController::setPoints(sf::Value points)
{
    m_points = points.isArray() ? std::move(points) : sf::Value::array();
    m_path.clear();
    m_path.reserve(m_points.count());
    for (std::size_t i = 0; i < m_points.count(); ++i) {
        const sf::CGPoint p = sf::CGPointFromString(m_points[i].string());
        m_path.push_back({ ChartScale::clampCoordinate(p.x), ChartScale::clampCoordinate(p.y) });
    }
    setNeedsDisplay();
}

void LineController::setPricesArr(sf::Value prices)
{
    m_pricesArr = prices.isArray() ? std::move(prices) : sf::Value::array();
    setNeedsDisplay();
}

void LineController::setBfColor(const sf::UIColor& color)
{
    if (m_bfColor == color)
        return;
    m_bfColor = color;
    setNeedsDisplay();
}

std::string LineController::markerText(const sf::Value& value)
{
    const double number = value.doubleValue();
    const int length = std::snprintf(nullptr, 0, "%0.1f", number);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%0.1f", number);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

void LineController::drawRect(sf::CGContext& context, const sf::CGRect&)
{
    if (m_path.empty())
        return;
    if (!m_markersPlaced)
        placeMarkers();

    constexpr double kLineWidth = 1;
    // A line of up to kWhole segments is one subpath through every point. A longer one is stroked
    // in runs of kRun segments, each its own subpath of the one stroke, and only the runs that
    // reach the clip, so that a step along a long line costs what is in view. Which runs are
    // drawn follows from the clip alone, which a partial frame shares with a full one.
    constexpr std::size_t kWhole = 64;
    constexpr std::size_t kRun = 16;
    const std::size_t run = m_path.size() <= kWhole + 1 ? kWhole : kRun;
    double left = 0, top = 0, right = 0, bottom = 0;
    cairo_clip_extents(context.cairo(), &left, &top, &right, &bottom);
    double pixelX = 1, pixelY = 1;
    cairo_device_to_user_distance(context.cairo(), &pixelX, &pixelY);
    // What a run's stroke covers beyond its points: the round ends and the antialiased pixels.
    const double margin = kLineWidth + 2 * std::max(std::abs(pixelX), std::abs(pixelY));

    context.saveGState();
    context.setLineCap(sf::CGLineCap::Round);
    context.setLineJoin(sf::CGLineJoin::Round);
    context.setLineWidth(kLineWidth);
    context.beginPath();
    for (std::size_t first = 0; first == 0 || first + 1 < m_path.size(); first += run) {
        const std::size_t last = std::min(first + run, m_path.size() - 1);
        double minX = m_path[first].x, maxX = minX, minY = m_path[first].y, maxY = minY;
        for (std::size_t i = first + 1; i <= last; ++i) {
            minX = std::min(minX, m_path[i].x);
            maxX = std::max(maxX, m_path[i].x);
            minY = std::min(minY, m_path[i].y);
            maxY = std::max(maxY, m_path[i].y);
        }
        if (maxX + margin < left || minX - margin > right || maxY + margin < top || minY - margin > bottom)
            continue;
        context.moveTo(m_path[first]);
        // The line starts with a segment of length 0 at its first point.
        for (std::size_t i = first == 0 ? 0 : first + 1; i <= last; ++i)
            context.addLineTo(m_path[i]);
    }
    context.setStrokeColor(m_bfColor);
    context.strokePath();
    context.restoreGState();
}

void LineController::placeMarkers()
{
    m_markersPlaced = true;
    const bool below = m_bfColor == AppColors::averageLine();
    const bool labelled = m_pricesArr.count() > 0;
    for (std::size_t i = 0; i < m_path.size(); ++i) {
        const sf::CGPoint& p = m_path[i];
        auto marker = std::make_shared<PointButtonView>(
            sf::CGRect { p.x - kMarkerSize / 2, p.y - kMarkerSize / 2, kMarkerSize, kMarkerSize });
        marker->setBfColor(m_bfColor);
        marker->setBackgroundColor(sf::UIColor::clearColor());
        marker->setTag(kMarkerTagBase + static_cast<int>(i));
        if (labelled) {
            if (i < m_pricesArr.count())
                marker->vuleLb()->setText(markerText(m_pricesArr[i]));
            if (below)
                marker->vuleLb()->setFrame(PointButtonView::kLabelBelow);
        }
        addSubview(marker);
    }
}

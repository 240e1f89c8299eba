#include "growth/LineController.h"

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

sf::CGPoint pointAt(const sf::Value& points, std::size_t index)
{
    sf::CGPoint p = sf::CGPointFromString(points[index].string());
    return { ChartScale::clampCoordinate(p.x), ChartScale::clampCoordinate(p.y) };
}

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
    const std::size_t count = m_points.count();
    if (count == 0)
        return;

    context.saveGState();
    context.setLineCap(sf::CGLineCap::Round);
    context.setLineJoin(sf::CGLineJoin::Round);
    context.setLineWidth(1);
    context.beginPath();
    for (std::size_t i = 0; i < count; ++i) {
        const sf::CGPoint p = pointAt(m_points, i);
        if (i == 0)
            context.moveTo(p);
        context.addLineTo(p);
    }
    if (!m_markersPlaced)
        placeMarkers();
    context.setStrokeColor(m_bfColor);
    context.strokePath();
    context.restoreGState();
}

void LineController::placeMarkers()
{
    m_markersPlaced = true;
    const bool below = m_bfColor == AppColors::averageLine();
    const bool labelled = m_pricesArr.count() > 0;
    for (std::size_t i = 0; i < m_points.count(); ++i) {
        const sf::CGPoint p = pointAt(m_points, i);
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

#include "growth/LineController.h"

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

    context.saveGState();
    context.setLineCap(sf::CGLineCap::Round);
    context.setLineJoin(sf::CGLineJoin::Round);
    context.setLineWidth(1);
    context.beginPath();
    // The whole line, also where it lies outside the drawn area: leaving segments out would
    // change how cairo antialiases the ones kept.
    context.moveTo(m_path.front());
    for (const sf::CGPoint& p : m_path)
        context.addLineTo(p);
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

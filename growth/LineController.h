#pragma once

#include <vector>

#include "foundation/Value.h"
#include "ui/graphics/UIColor.h"
#include "ui/view/UIView.h"

// One line of a growth chart: a transparent overlay over the plot that strokes a polyline
// through its points in its colour and puts a value marker on every point. The markers are
// placed the first time the line is drawn; later passes only stroke the path again, a long one
// only in the runs that reach the drawn area. The point texts are read once, when they are set:
// drawing works from the numbers.
class LineController : public sf::UIView {
public:
    explicit LineController(const sf::CGRect& frame);

    // Points in drawing order, each as the text form of a point in this view's coordinates.
    const sf::Value& points() const { return m_points; }
    void setPoints(sf::Value points);
    // The same points as numbers, kept within the far-off band of the plot.
    const std::vector<sf::CGPoint>& pathPoints() const { return m_path; }
    // The value text of each point, in the same order.
    const sf::Value& pricesArr() const { return m_pricesArr; }
    void setPricesArr(sf::Value prices);
    const sf::UIColor& bfColor() const { return m_bfColor; }
    void setBfColor(const sf::UIColor& color);

    // The label text of a value text: the decimal reading with one decimal.
    static std::string markerText(const sf::Value& value);

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "LineController"; }

private:
    void placeMarkers();

    sf::Value m_points { sf::Value::array() };
    std::vector<sf::CGPoint> m_path;
    sf::Value m_pricesArr { sf::Value::array() };
    sf::UIColor m_bfColor { sf::UIColor::blackColor() };
    bool m_markersPlaced { false };
};

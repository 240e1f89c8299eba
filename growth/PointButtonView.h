#pragma once

#include <memory>

#include "ui/controls/UILabel.h"
#include "ui/view/UIView.h"

// A value marker of a chart line, 28 by 28 points centred on its point: a dot of 8 points in
// the line colour with the value written above it (or below, as the line decides). The label
// exists from creation so the line can set its text and frame; the label is styled and the
// dot added the first time the marker is drawn.
class PointButtonView : public sf::UIView {
public:
    explicit PointButtonView(const sf::CGRect& frame);

    static inline const sf::CGRect kLabelAbove { 0, -5, 35, 15 };
    static inline const sf::CGRect kLabelBelow { 0, 15, 28, 15 };

    const std::shared_ptr<sf::UILabel>& vuleLb() const { return m_vuleLb; }
    const sf::UIColor& bfColor() const { return m_bfColor; }
    void setBfColor(const sf::UIColor& color);

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "PointButtonView"; }

private:
    std::shared_ptr<sf::UILabel> m_vuleLb;
    std::shared_ptr<sf::UIView> m_dot;
    sf::UIColor m_bfColor { sf::UIColor::clearColor() };
};

#pragma once

#include <memory>

#include "training/DrawRoundView.h"
#include "ui/view/UIView.h"

// The round training badge: an accent disc with a thin light ring, and the white arc of its
// DrawRoundView over the ring.
class ChartView : public sf::UIView {
public:
    explicit ChartView(const sf::CGRect& frame);

    std::shared_ptr<DrawRoundView> drwaRoundView;

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "ChartView"; }
};

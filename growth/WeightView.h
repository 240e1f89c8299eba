#pragma once

#include <memory>

#include "growth/GrowthChartView.h"

// The weight chart (item "7"): one-decimal extra tick, 1-point gaps under the bands, and
// nothing but its title and link when the reply has no ticks or no rows.
class WeightView : public GrowthChartView {
public:
    using GrowthChartView::GrowthChartView;

    static std::shared_ptr<WeightView> initWithFrame(const sf::CGRect& frame, sf::Value vDataArr, sf::Value hDataArr)
    {
        auto view = std::make_shared<WeightView>(frame);
        view->setUp(std::move(vDataArr), std::move(hDataArr));
        return view;
    }

    std::string item() const override { return "7"; }
    std::string titleText() const override { return "近期体重变化"; }
    std::string childLegendText() const override { return "孩子体重"; }
    std::string extraTopTick(const sf::Value& before, const sf::Value& last) const override
    {
        return ChartScale::decimalTopTick(before, last);
    }
    sf::CGFloat bandGap() const override { return 1; }
    std::string className() const override { return "WeightView"; }
};

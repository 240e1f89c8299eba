#pragma once

#include <memory>

#include "growth/GrowthChartView.h"

// The height chart (item "2"): whole-number extra tick, 1.5-point gaps under the bands, and a
// red "暂无数据！" label over the plot when the reply has no ticks or no rows.
class HeightView : public GrowthChartView {
public:
    using GrowthChartView::GrowthChartView;

    static std::shared_ptr<HeightView> initWithFrame(const sf::CGRect& frame, sf::Value vDataArr, sf::Value hDataArr);

    // The no-data label, while it shows.
    std::shared_ptr<sf::UILabel> tiplb;

    std::string item() const override { return "2"; }
    std::string titleText() const override { return "近期身高变化"; }
    std::string childLegendText() const override { return "孩子身高"; }
    std::string extraTopTick(const sf::Value& before, const sf::Value& last) const override
    {
        return ChartScale::wholeTopTick(before, last);
    }
    sf::CGFloat bandGap() const override { return 1.5; }
    std::string className() const override { return "HeightView"; }

protected:
    void showNoData() override;
    void willCreateLines() override;
};

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Value.h"
#include "growth/ChartGridView.h"
#include "growth/ChartScale.h"
#include "growth/LineController.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/scroll/UIScrollView.h"
#include "ui/view/UIView.h"

// A chart of the child's recent measurements against the regional average: a horizontally
// scrolling plot of banded columns, the value axis with its ticks, the dates under the plot,
// two lines with value markers and a legend. It loads its own data ("get_child_xeight") when
// created. HeightView and WeightView are the two kinds; they differ in what the hooks give.
class GrowthChartView : public sf::UIView, public sf::UIScrollViewDelegate {
public:
    using UIView::UIView;

    // Rows and ticks beyond these are left out: a reply of any length draws in bounded time.
    static constexpr std::size_t kMaxRows = 1000;
    static constexpr std::size_t kMaxTicks = 200;

    // Value ticks, ascending; after a reply the reply's "y" and the extra top tick.
    sf::Value verticalAxisArr { sf::Value::array() };
    // The rows, one per date column.
    sf::Value horizontalAxisAxisArr { sf::Value::array() };
    sf::Value requstDateDic { sf::Value::dictionary() };
    std::shared_ptr<sf::UIScrollView> curveView;
    std::shared_ptr<sf::UIScrollView> bottomScr;

    void getRequstDateFromSever();
    // The success block of "get_child_xeight".
    void xeightReplied(const sf::Value& reply);
    void creatLineView();
    void drawFoldLineView(const std::string& member, const sf::UIColor& color);
    void Legend();
    void detailsBtAciton() { }
    void scrollViewDidScroll(sf::UIScrollView& scrollView) override;

    // What is on the plot, for the screens and tests that look at it.
    const std::shared_ptr<ChartGridView>& gridView() const { return m_grid; }
    const std::vector<std::shared_ptr<LineController>>& lines() const { return m_lines; }
    const std::vector<std::shared_ptr<sf::UILabel>>& tickLabels() const { return m_tickLabels; }
    const std::vector<std::shared_ptr<sf::UILabel>>& dateLabels() const { return m_dateLabels; }
    const std::optional<ChartScale>& scale() const { return m_scale; }

    // The differences between the kinds.
    virtual std::string item() const = 0;
    virtual std::string titleText() const = 0;
    virtual std::string childLegendText() const = 0;
    virtual std::string extraTopTick(const sf::Value& before, const sf::Value& last) const = 0;
    virtual sf::CGFloat bandGap() const = 0;

protected:
    // Builds the title and the detail link and sends the first request; the kinds' makers call it.
    void setUp(sf::Value vDataArr, sf::Value hDataArr);
    // Both lists empty after a reply.
    virtual void showNoData() { }
    // The start of creatLineView.
    virtual void willCreateLines() { }

private:
    void clearPlot();
    void addPlotView(const std::shared_ptr<sf::UIView>& view);
    sf::CGFloat screenWidth() const;

    std::shared_ptr<sf::UIButton> m_detailBt;
    std::optional<ChartScale> m_scale;
    std::shared_ptr<ChartGridView> m_grid;
    std::vector<std::shared_ptr<LineController>> m_lines;
    std::vector<std::shared_ptr<sf::UILabel>> m_tickLabels;
    std::vector<std::shared_ptr<sf::UILabel>> m_dateLabels;
    // Everything creatLineView added to this view, so a second reply replaces it.
    std::vector<std::shared_ptr<sf::UIView>> m_plotViews;
};

/*
 * Makes the height chart through setUp and shows a red no-data label over the plot area, which is
 * removed before lines are drawn.
 */
#include "growth/HeightView.h"

#include "ui/graphics/UIScreen.h"

std::shared_ptr<HeightView> HeightView::initWithFrame(const sf::CGRect& frame, sf::Value vDataArr, sf::Value hDataArr)
{
    auto view = std::make_shared<HeightView>(frame);
    view->setUp(std::move(vDataArr), std::move(hDataArr));
    return view;
}

void HeightView::showNoData()
{
    // A repeated empty reply does not add a second label.
    if (tiplb)
        return;
    const sf::CGFloat w = sf::UIScreen::mainScreen().bounds().size.width;
    tiplb = std::make_shared<sf::UILabel>(sf::CGRect { 50, 89, w - 75, ChartScale::kPlotHeight });
    tiplb->setText("暂无数据！");
    tiplb->setBackgroundColor(sf::UIColor::redColor());
    addSubview(tiplb);
}

void HeightView::willCreateLines()
{
    if (!tiplb)
        return;
    tiplb->removeFromSuperview();
    tiplb.reset();
}

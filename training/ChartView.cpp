/*
 * Builds the badge as a clipped accent view rounded by half its height, with a DrawRoundView over
 * its whole bounds; drawRect strokes a light full ring under that subview's arc.
 */
#include "training/ChartView.h"

#include <numbers>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "ui/graphics/CGContext.h"

ChartView::ChartView(const sf::CGRect& frame)
    : UIView(frame)
{
    const sf::CGFloat w = frame.size.width;
    const sf::CGFloat h = frame.size.height;
    layer().setMasksToBounds(true);
    layer().setCornerRadius(h * 0.5);
    setBackgroundColor(AppColors::accent());
    drwaRoundView = std::make_shared<DrawRoundView>(sf::CGRect { 0, 0, w, h });
    addSubview(drwaRoundView);
}

void ChartView::drawRect(sf::CGContext& context, const sf::CGRect&)
{
    const sf::CGSize size = bounds().size;
    context.saveGState();
    context.setStrokeColor(PreHelper::colorWithHexString("98e4e4"));
    context.setLineWidth(3.5);
    context.setLineCap(sf::CGLineCap::Round);
    context.setLineJoin(sf::CGLineJoin::Round);
    context.beginPath();
    // This ring has the same centre and radius as DrawRoundView's arc, so the 7-point white stroke
    // covers this 3.5-point ring wherever the arc reaches.
    context.addArc({ size.width * 0.5, size.height * 0.5 }, size.height * 0.5 - 3.5, 0, 2 * std::numbers::pi, true);
    context.strokePath();
    context.restoreGState();
}

/*
 * Both constructors run setUp, which clears the background and sets the end angle to 90. drawRect
 * then strokes a 7-point, round-capped white arc from angle 0 to that end.
 */
#include "training/DrawRoundView.h"

#include "ui/graphics/CGContext.h"

DrawRoundView::DrawRoundView()
{
    setUp();
}

DrawRoundView::DrawRoundView(const sf::CGRect& frame)
    : UIView(frame)
{
    setUp();
}

void DrawRoundView::setUp()
{
    setBackgroundColor(sf::UIColor::clearColor());
    m_eneAng = 90;
}

void DrawRoundView::drawRect(sf::CGContext& context, const sf::CGRect&)
{
    const sf::CGSize size = bounds().size;
    const sf::CGPoint centre { size.width * 0.5, size.height * 0.5 };
    context.saveGState();
    context.setStrokeColor(sf::UIColor::whiteColor());
    context.setLineWidth(7);
    context.setLineCap(sf::CGLineCap::Round);
    context.setLineJoin(sf::CGLineJoin::Round);
    context.beginPath();
    // A radius of h/2 - 3.5 with a 7-point line puts the stroke's outer edge on the bounds.
    context.addArc(centre, size.height * 0.5 - 3.5, 0, m_eneAng * 3.14159265359 / 180, true);
    context.strokePath();
    context.restoreGState();
}

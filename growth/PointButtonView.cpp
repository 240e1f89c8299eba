/*
 * Builds a line's value marker: the label exists at construction, and the first draw styles it in
 * the current colour and adds the round dot.
 */
#include "growth/PointButtonView.h"

#include "ui/text/UIFont.h"

PointButtonView::PointButtonView(const sf::CGRect& frame)
    : UIView(frame)
    , m_vuleLb(std::make_shared<sf::UILabel>(kLabelAbove))
{
    addSubview(m_vuleLb);
}

void PointButtonView::setBfColor(const sf::UIColor& color)
{
    if (m_bfColor == color)
        return;
    m_bfColor = color;
    setNeedsDisplay();
}

void PointButtonView::drawRect(sf::CGContext&, const sf::CGRect&)
{
    // m_dot doubles as the done flag, so later draws return at once and keep the first draw's
    // colours.
    if (m_dot)
        return;
    m_vuleLb->setBackgroundColor(sf::UIColor::clearColor());
    m_vuleLb->setFont(sf::UIFont::systemFontOfSize(10));
    m_vuleLb->setTextAlignment(sf::NSTextAlignment::Center);
    m_vuleLb->setTextColor(m_bfColor);

    m_dot = std::make_shared<sf::UIView>(sf::CGRect { 10, 10, 8, 8 });
    m_dot->setBackgroundColor(m_bfColor);
    m_dot->layer().setCornerRadius(4);
    m_dot->setClipsToBounds(true);
    // Over the label where they overlap.
    addSubview(m_dot);
}

/*
 * A rounded custom button whose title colour and border are set for the normal and highlighted
 * states at once, and whose background switches between stored normal, highlighted and disabled
 * colours as its state changes.
 */
#include "widgets/PELButton.h"

PELButton::PELButton(const std::string& title)
    : UIButton(sf::UIButtonType::Custom)
{
    setTitle(title, sf::UIControlStateNormal);
    setTitle(title, sf::UIControlStateHighlighted);
    setTitleColor(sf::UIColor::whiteColor());
    layer().setCornerRadius(3);
}

void PELButton::setTitleColor(const sf::UIColor& color)
{
    setTitleColor(color, sf::UIControlStateNormal);
    setTitleColor(color, sf::UIControlStateHighlighted);
}

void PELButton::setBorderColor(const sf::UIColor& color)
{
    layer().setBorderColor(color);
    layer().setBorderWidth(0.5);
}

void PELButton::setTitleAndBorderColor(const sf::UIColor& color)
{
    setTitleColor(color);
    setBorderColor(color);
}

void PELButton::setBackgroundColor(const sf::UIColor& color, const sf::UIColor& highlightedColor)
{
    // The inherited setter shows the colour now; stateDidChange uses the stored pair later.
    setBackgroundColor(color);
    m_normalBackgroundColor = color;
    m_highlightedBackgroundColor = highlightedColor;
}

void PELButton::stateDidChange()
{
    // Enabled is checked before highlighted, so a highlight change in the same call wins; the
    // was-flags make each branch run only on a real change.
    if (isEnabled() != m_wasEnabled) {
        m_wasEnabled = isEnabled();
        if (isEnabled())
            setBackgroundColor(m_normalBackgroundColor.value_or(sf::UIColor::clearColor()));
        else
            setBackgroundColor(disabledColor);
    }
    if (isHighlighted() != m_wasHighlighted) {
        m_wasHighlighted = isHighlighted();
        if (isHighlighted() && m_highlightedBackgroundColor)
            setBackgroundColor(*m_highlightedBackgroundColor);
        else if (m_normalBackgroundColor && isEnabled())
            setBackgroundColor(*m_normalBackgroundColor);
    }
    UIButton::stateDidChange();
}

#pragma once

#include <optional>
#include <string>

#include "ui/controls/UIButton.h"

// A rounded button with a background colour for the normal and the pressed state; grey while disabled.
class PELButton : public sf::UIButton {
public:
    explicit PELButton(const std::string& title);

    using sf::UIButton::setTitleColor;
    using sf::UIView::setBackgroundColor;
    // For the normal and the highlighted state.
    void setTitleColor(const sf::UIColor& color);
    void setBorderColor(const sf::UIColor& color);
    void setTitleAndBorderColor(const sf::UIColor& color);
    // Shows the first now and keeps both.
    void setBackgroundColor(const sf::UIColor& color, const sf::UIColor& highlightedColor);

    static constexpr sf::UIColor disabledColor { 202.0 / 255, 202.0 / 255, 202.0 / 255, 1 };
    std::string className() const override { return "PELButton"; }

protected:
    void stateDidChange() override;

private:
    std::optional<sf::UIColor> m_normalBackgroundColor;
    std::optional<sf::UIColor> m_highlightedBackgroundColor;
    bool m_wasHighlighted { false };
    bool m_wasEnabled { true };
};

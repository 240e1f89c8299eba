#pragma once

#include "ui/view/UIView.h"

// The white arc of the training badge: from three o'clock clockwise to the end angle.
class DrawRoundView : public sf::UIView {
public:
    DrawRoundView();
    explicit DrawRoundView(const sf::CGRect& frame);

    // Degrees; 90 ends the arc at six o'clock.
    float eneAng() const { return m_eneAng; }
    // Stores the angle; the owner asks for the redraw.
    void setEneAng(float degrees) { m_eneAng = degrees; }

    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    std::string className() const override { return "DrawRoundView"; }

private:
    void setUp();

    float m_eneAng { 90 };
};

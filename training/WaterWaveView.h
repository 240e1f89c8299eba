#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "training/WaveMask.h"
#include "ui/graphics/UIColor.h"
#include "ui/view/UIView.h"

namespace sf {
class Timer;
}

// The animated backdrop of the result-entry screens: three faint filled sine waves in one
// colour that rise and fall and drift sideways, stepped 50 times a second by its own timer.
// The timer belongs to the view and calls it through a weak pointer; it stops while the view
// is out of a window, so a closed screen's backdrop neither keeps drawing nor stays alive.
class WaterWaveView : public sf::UIView {
public:
    static constexpr double stepInterval = 0.02;

    using UIView::UIView;
    ~WaterWaveView() override;

    // An empty-framed view that animates from now on; the owner sets the frame.
    static std::shared_ptr<WaterWaveView> initWithWaterWaveColor(const sf::UIColor& color);

    // One animation step, then a redraw request.
    void createWaveMotion();

    void layoutSubviews() override;
    void didMoveToWindow() override;
    void drawRect(sf::CGContext& context, const sf::CGRect& rect) override;
    // One filled wave from the line startY down to the bottom of rect, across the main screen's width.
    void drawWaterWaveWithColor(sf::CGContext& context, const sf::UIColor& color, double alpha,
        double waveHeightParameter, double waveLengthParameter, const sf::CGRect& rect) const;

    // The setters mark what they change: the band the waves move in, or the whole view.
    const sf::UIColor& waveColor() const { return m_waveColor; }
    void setWaveColor(const sf::UIColor& color);
    double paraA() const { return m_paraA; }
    void setParaA(double value);
    double paraB() const { return m_paraB; }
    void setParaB(double value);
    double startY() const { return m_startY; }
    void setStartY(double value);
    bool reverse() const { return m_reverse; }
    void setReverse(bool value) { m_reverse = value; }

    // The waves span the main screen's width, whatever the view's.
    sf::CGRect contentDrawingRect() const override;
    // The band between the highest crest and the line below the lowest trough for a height
    // parameter; under it every frame looks the same.
    sf::CGRect waveBand(double heightParameter) const;

    bool isAnimating() const;
    std::string className() const override { return "WaterWaveView"; }

private:
    struct WaveLayer {
        double height; // A
        double phase; // B
    };

    void startAnimating();
    void stopAnimating();
    // The height of a layer's line at x, as drawn.
    double waveY(int x, double waveHeightParameter, double waveLengthParameter) const;
    // Fills the layers down to `floor` at once, through one coverage mask on the device pixels;
    // false where the drawing is turned, skewed or off the pixel grid and they are filled as paths.
    bool fillLayersThroughMask(sf::CGContext& context, std::span<const WaveLayer> layers, double floor);

    sf::UIColor m_waveColor;
    double m_paraA { 0.8 };
    double m_paraB { 0 };
    double m_startY { 0 };
    bool m_reverse { false };
    std::shared_ptr<sf::Timer> m_timer;
    // The lines and the mask keep their storage from frame to frame.
    std::vector<wave_mask::Line> m_lines;
    std::vector<unsigned char> m_mask;
};

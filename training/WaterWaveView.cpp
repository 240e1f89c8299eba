#include "training/WaterWaveView.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <numbers>
#include <optional>

#include "foundation/RunLoop.h"
#include "ui/graphics/CGContext.h"
#include "ui/graphics/UIScreen.h"

namespace {

constexpr double layerAlpha = 0.04;

struct WaveLayer {
    double height; // A
    double phase; // B
};

// The line at or below `y` that falls on a whole device pixel, or nothing when the drawing
// is turned or skewed and no such line exists.
std::optional<double> pixelLineBelow(sf::CGContext& context, double y)
{
    cairo_t* cr = context.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.yy <= 0)
        return std::nullopt;
    double x = 0;
    cairo_user_to_device(cr, &x, &y);
    y = std::ceil(y - 1e-6);
    cairo_device_to_user(cr, &x, &y);
    return y;
}

} // namespace

WaterWaveView::~WaterWaveView()
{
    stopAnimating();
}

std::shared_ptr<WaterWaveView> WaterWaveView::initWithWaterWaveColor(const sf::UIColor& color)
{
    auto view = std::make_shared<WaterWaveView>(sf::CGRectZero);
    view->m_waveColor = color;
    view->setBackgroundColor(sf::UIColor::clearColor());
    view->startAnimating();
    return view;
}

void WaterWaveView::startAnimating()
{
    if (m_timer && m_timer->isValid())
        return;
    auto weak = sf::weakFrom(this);
    if (weak.expired())
        return;
    m_timer = sf::Timer::scheduled(stepInterval, true, [weak](sf::Timer&) {
        if (auto self = weak.lock())
            self->createWaveMotion();
    });
}

void WaterWaveView::stopAnimating()
{
    if (m_timer)
        m_timer->invalidate();
    m_timer.reset();
}

bool WaterWaveView::isAnimating() const
{
    return m_timer && m_timer->isValid();
}

void WaterWaveView::didMoveToWindow()
{
    if (window())
        startAnimating();
    else
        stopAnimating();
}

void WaterWaveView::createWaveMotion()
{
    double before = m_paraA;
    m_paraA += m_reverse ? -0.01 : 0.01;
    if (m_paraA >= 1)
        m_reverse = true;
    else if (m_paraA <= 0.3)
        m_reverse = false;
    m_paraB += 0.03;
    setNeedsDisplayInRect(waveBand(before).unionWith(waveBand(m_paraA)));
}

void WaterWaveView::setWaveColor(const sf::UIColor& color)
{
    if (m_waveColor == color && m_waveColor.alpha() == color.alpha())
        return;
    m_waveColor = color;
    setNeedsDisplay();
}

void WaterWaveView::setParaA(double value)
{
    if (m_paraA == value)
        return;
    sf::CGRect before = waveBand(m_paraA);
    m_paraA = value;
    setNeedsDisplayInRect(before.unionWith(waveBand(m_paraA)));
}

void WaterWaveView::setParaB(double value)
{
    if (m_paraB == value)
        return;
    m_paraB = value;
    setNeedsDisplayInRect(waveBand(m_paraA));
}

void WaterWaveView::setStartY(double value)
{
    if (m_startY == value)
        return;
    m_startY = value;
    // Everything below the line changes colour.
    setNeedsDisplay();
}

sf::CGRect WaterWaveView::contentDrawingRect() const
{
    sf::CGRect b = bounds();
    b.size.width = std::max(b.size.width, sf::UIScreen::mainScreen().bounds().size.width - b.origin.x);
    return b;
}

sf::CGRect WaterWaveView::waveBand(double heightParameter) const
{
    // The tallest layer is three times the parameter, 15 points per unit; the fill below the
    // lowest trough starts within two points of it.
    double reach = std::fabs(heightParameter) * 3 * 15 + 3;
    if (!std::isfinite(reach))
        return contentDrawingRect();
    sf::CGRect area = contentDrawingRect();
    return { area.origin.x, m_startY - reach, area.size.width, 2 * reach };
}

void WaterWaveView::layoutSubviews()
{
    UIView::layoutSubviews();
    setStartY(bounds().size.height / 2);
}

void WaterWaveView::drawRect(sf::CGContext& context, const sf::CGRect& rect)
{
    const WaveLayer layers[] = { { 3 * m_paraA, m_paraB }, { m_paraA, 3 * m_paraB }, { m_paraA, m_paraB } };

    // Below the lowest trough every layer covers every pixel, so that part is filled once with
    // the three alphas combined and each wave is drawn only down to it.
    double deepest = 0;
    for (const WaveLayer& layer : layers)
        deepest = std::max(deepest, std::fabs(layer.height) * 15);
    const double bottom = rect.size.height;
    std::optional<double> floor = pixelLineBelow(context, m_startY + deepest + 1);
    if (!floor || !(*floor < bottom) || *floor <= m_startY) {
        for (const WaveLayer& layer : layers)
            drawWaterWaveWithColor(context, m_waveColor, layerAlpha, layer.height, layer.phase, rect);
        return;
    }

    const sf::CGRect waves { rect.origin.x, rect.origin.y, rect.size.width, *floor };
    for (const WaveLayer& layer : layers)
        drawWaterWaveWithColor(context, m_waveColor, layerAlpha, layer.height, layer.phase, waves);

    const double single = m_waveColor.alpha() * layerAlpha;
    const double combined = 1 - (1 - single) * (1 - single) * (1 - single);
    const double width = sf::UIScreen::mainScreen().bounds().size.width;
    context.setFillColor(m_waveColor.colorWithAlphaComponent(combined));
    context.fillRect({ 0, *floor, width, bottom - *floor });
}

void WaterWaveView::drawWaterWaveWithColor(sf::CGContext& context, const sf::UIColor& color, double alpha,
    double waveHeightParameter, double waveLengthParameter,
    const sf::CGRect& rect) const
{
    const double width = sf::UIScreen::mainScreen().bounds().size.width;
    const double height = rect.size.height;
    constexpr double pi = std::numbers::pi;

    context.setLineWidth(1);
    context.setFillColor(color.colorWithAlphaComponent(color.alpha() * alpha));
    context.beginPath();
    context.moveTo({ 0, m_startY });
    const double phase = 2 * waveLengthParameter / pi;
    for (int x = 0; x <= width; ++x) {
        auto y = static_cast<float>(m_startY + std::sin(phase + x * pi / 180) * waveHeightParameter * 15);
        context.addLineTo({ static_cast<double>(x), y });
    }
    context.addLineTo({ width, height });
    context.addLineTo({ 0, height });
    context.addLineTo({ 0, m_startY });
    context.fillPath();
}

/*
 * Animates three translucent filled sine waves in one colour. A repeating timer calls
 * createWaveMotion on each step. That call swings paraA up and down between about 0.3 and 1,
 * advances paraB, and marks for redraw only the band the waves move through. drawRect derives
 * three layers from paraA and paraB and finds the device pixel row below the lowest trough.
 * Everything under that row is filled once with the layers' combined alpha. Above it, the waves
 * are painted through one coverage mask when the transform is a plain scale on the pixel grid, and
 * as paths otherwise. Layout sets startY to half the height, and the timer runs only while the
 * view is in a window.
 */
#include "training/WaterWaveView.h"

#include <algorithm>
#include <cairo.h>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>

#include "foundation/RunLoop.h"
#include "ui/graphics/CGContext.h"
#include "ui/graphics/UIScreen.h"

namespace {

// Each layer's alpha is the wave colour's alpha times this. The combined fill in drawRect and the
// mask both assume all three layers share it.
constexpr double layerAlpha = 0.04;

// The line at or below `y` that falls on a whole device pixel, or nothing when the drawing
// is turned or skewed and no such line exists.
std::optional<double> pixelLineBelow(sf::CGContext& context, double y)
{
    cairo_t* cr = context.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // Only an unturned, downward-growing y axis maps one user y to one device row; with yy <= 0
    // the rounding below would move the line upwards.
    if (m.xy != 0 || m.yx != 0 || m.yy <= 0)
        return std::nullopt;
    double x = 0;
    cairo_user_to_device(cr, &x, &y);
    // The small margin keeps a line that is already on a pixel boundary: device y 120.0000001
    // becomes 120, not 121.
    y = std::ceil(y - 1e-6);
    cairo_device_to_user(cr, &x, &y);
    return y;
}

// A whole pixel coordinate, held inside the range any surface can have.
int pixelFloor(double v)
{
    // Clamping first keeps the cast to int within range for huge coordinates.
    return static_cast<int>(std::floor(std::clamp(v, -1e8, 1e8)));
}

int pixelCeil(double v)
{
    return static_cast<int>(std::ceil(std::clamp(v, -1e8, 1e8)));
}

} // namespace

// x counts as degrees, so one full wave spans 360 points, and the amplitude is 15 points per unit
// of height. With height 0.8, phase 0 and x 90 the result is startY + 12.
double WaterWaveView::waveY(int x, double waveHeightParameter, double waveLengthParameter) const
{
    constexpr double pi = std::numbers::pi;
    const double phase = 2 * waveLengthParameter / pi;
    return static_cast<float>(m_startY + std::sin(phase + x * pi / 180) * waveHeightParameter * 15);
}

WaterWaveView::~WaterWaveView()
{
    stopAnimating();
}

// Created through make_shared so startAnimating can take a weak pointer; a view not held by a
// shared_ptr returns early there and never animates.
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
    // A running timer is kept, so repeated window moves never stack timers.
    if (m_timer && m_timer->isValid())
        return;
    auto weak = sf::weakFrom(this);
    if (weak.expired())
        return;
    // The closure holds only a weak pointer, so the timer does not keep the view alive; ticks
    // after the view is gone do nothing.
    m_timer = sf::Timer::scheduled(stepInterval, true, [weak](sf::Timer&) {
        if (auto self = weak.lock())
            self->createWaveMotion();
    });
}

void WaterWaveView::stopAnimating()
{
    // Invalidating stops further ticks, and the reset drops the view's own reference.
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
    // The old height is kept so the repaint covers both the old and the new band. This way a
    // shrinking crest is cleared too.
    double before = m_paraA;
    m_paraA += m_reverse ? -0.01 : 0.01;
    // Going up from 0.99, paraA reaches 1.00, which sets reverse, so the next step brings it back
    // to 0.99. At 0.30 it turns upwards again.
    if (m_paraA >= 1)
        m_reverse = true;
    else if (m_paraA <= 0.3)
        m_reverse = false;
    // paraB only grows, by 0.03 per step; it enters waveY through a sine, so the waves drift
    // endlessly.
    m_paraB += 0.03;
    setNeedsDisplayInRect(waveBand(before).unionWith(waveBand(m_paraA)));
}

void WaterWaveView::setWaveColor(const sf::UIColor& color)
{
    if (m_waveColor == color && m_waveColor.alpha() == color.alpha())
        return;
    // The colour also tints the fill below the band, so the whole view is repainted.
    m_waveColor = color;
    setNeedsDisplay();
}

void WaterWaveView::setParaA(double value)
{
    if (m_paraA == value)
        return;
    // Taken before the change so the area the old waves covered is repainted too.
    sf::CGRect before = waveBand(m_paraA);
    m_paraA = value;
    setNeedsDisplayInRect(before.unionWith(waveBand(m_paraA)));
}

void WaterWaveView::setParaB(double value)
{
    if (m_paraB == value)
        return;
    m_paraB = value;
    // paraB only shifts the waves sideways, so the band for the current height covers every
    // change.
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
    // The width is stretched so that drawing from x 0 to the screen's width stays inside it. A
    // view 300 wide at origin 0 on a 390-wide screen gets 390.
    b.size.width = std::max(b.size.width, sf::UIScreen::mainScreen().bounds().size.width - b.origin.x);
    return b;
}

// Example: heightParameter 0.8 gives reach 0.8·45 + 3 = 39, a band from startY − 39 that is 78
// tall.
sf::CGRect WaterWaveView::waveBand(double heightParameter) const
{
    // The tallest layer is three times the parameter, 15 points per unit; the fill below the
    // lowest trough starts within two points of it.
    double reach = std::fabs(heightParameter) * 3 * 15 + 3;
    // An infinite or NaN parameter falls back to the whole drawing rect.
    if (!std::isfinite(reach))
        return contentDrawingRect();
    sf::CGRect area = contentDrawingRect();
    return { area.origin.x, m_startY - reach, area.size.width, 2 * reach };
}

void WaterWaveView::layoutSubviews()
{
    UIView::layoutSubviews();
    // setStartY repaints only when the height actually changed.
    setStartY(bounds().size.height / 2);
}

void WaterWaveView::drawRect(sf::CGContext& context, const sf::CGRect& rect)
{
    // The first layer is three times taller, the second drifts three times faster, and the third
    // uses the plain parameters.
    const WaveLayer layers[] = { { 3 * m_paraA, m_paraB }, { m_paraA, 3 * m_paraB }, { m_paraA, m_paraB } };

    // Below the lowest trough every layer covers every pixel, so that part is filled once with
    // the three alphas combined and each wave is drawn only down to it.
    double deepest = 0;
    // The deepest trough below startY in points: with paraA 0.8 the tall layer gives 3·0.8·15 =
    // 36.
    for (const WaveLayer& layer : layers)
        deepest = std::max(deepest, std::fabs(layer.height) * 15);
    const double bottom = rect.size.height;
    // One point of margin below the trough, then snapped to a device row. With startY 100 and
    // deepest 36, the search starts at 137.
    std::optional<double> floor = pixelLineBelow(context, m_startY + deepest + 1);
    // Without such a row inside the rect and below startY, each wave is drawn whole down to the
    // rect's bottom.
    if (!floor || !(*floor < bottom) || *floor <= m_startY) {
        for (const WaveLayer& layer : layers)
            drawWaterWaveWithColor(context, m_waveColor, layerAlpha, layer.height, layer.phase, rect);
        return;
    }

    if (!fillLayersThroughMask(context, layers, *floor)) {
        // The waves' own fill stops at floor, since drawWaterWaveWithColor fills down to its
        // rect's height.
        const sf::CGRect waves { rect.origin.x, rect.origin.y, rect.size.width, *floor };
        for (const WaveLayer& layer : layers)
            drawWaterWaveWithColor(context, m_waveColor, layerAlpha, layer.height, layer.phase, waves);
    }

    const double single = m_waveColor.alpha() * layerAlpha;
    // Three layers of alpha a laid over one another give 1 − (1 − a)³. An opaque colour gives a =
    // 0.04 and combined 0.115264.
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

    // Each path runs along the wave with one point per x from 0 to the screen width, then down to
    // rect's height and back to the start.
    context.setLineWidth(1);
    context.setFillColor(color.colorWithAlphaComponent(color.alpha() * alpha));
    context.beginPath();
    context.moveTo({ 0, m_startY });
    // A width of 390 gives 391 points. A fractional width ends the wave at its floor, then goes
    // straight to the edge.
    for (int x = 0; x <= width; ++x)
        context.addLineTo({ static_cast<double>(x), waveY(x, waveHeightParameter, waveLengthParameter) });
    context.addLineTo({ width, height });
    context.addLineTo({ 0, height });
    context.addLineTo({ 0, m_startY });
    context.fillPath();
}

bool WaterWaveView::fillLayersThroughMask(sf::CGContext& context, std::span<const WaveLayer> layers, double floor)
{
    cairo_t* cr = context.cairo();
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    // The mask is laid out on device pixels, so only an axis-aligned transform with positive
    // scales maps points onto it.
    if (m.xy != 0 || m.yx != 0 || !(m.xx > 0) || !(m.yy > 0))
        return false;
    // The group target is what actually receives the pixels, so its scale and offset decide where
    // device pixels lie.
    cairo_surface_t* target = cairo_get_group_target(cr);
    double scaleX = 1;
    double scaleY = 1;
    double offsetX = 0;
    double offsetY = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &offsetX, &offsetY);
    const double width = sf::UIScreen::mainScreen().bounds().size.width;
    // The last point of each line must lie on the right edge, and pixels on whole device pixels.
    if (scaleX != 1 || scaleY != 1 || offsetX != std::round(offsetX) || offsetY != std::round(offsetY)
        || !(width >= 1) || width != std::floor(width) || width > INT_MAX)
        return false;

    // Points to pixels.
    const double ax = m.xx;
    // A point x lands at device pixel ax·x + bx, and y at ay·y + by.
    const double bx = m.x0 + offsetX;
    const double ay = m.yy;
    const double by = m.y0 + offsetY;
    double highest = INFINITY;
    // The vectors keep their capacity between frames. Each line gets the same width + 1 samples
    // the path drawing uses, spaced ax pixels apart from bx.
    m_lines.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        wave_mask::Line& line = m_lines[i];
        line.x0 = bx;
        line.dx = ax;
        line.y.clear();
        for (int x = 0; x <= width; ++x) {
            line.y.push_back(ay * waveY(x, layers[i].height, layers[i].phase) + by);
            // The smallest device y of any sample is the top of the highest crest; the mask starts
            // no higher.
            highest = std::min(highest, line.y.back());
        }
    }

    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    // The clip extents are in user space. Mapped to pixels and intersected with the waves' span
    // and rows, they keep the mask to what can be painted.
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const int left = std::max(pixelFloor(ax * x1 + bx), pixelFloor(bx));
    const int right = std::min(pixelCeil(ax * x2 + bx), pixelCeil(ax * width + bx));
    const int top = std::max(pixelFloor(ay * y1 + by), pixelFloor(highest));
    // floor is already on a whole device row, so adding 0.5 before flooring only absorbs rounding
    // error.
    const int bottom = std::min(pixelCeil(ay * y2 + by), pixelFloor(ay * floor + by + 0.5));
    // Nothing is visible here, and returning true keeps the caller from drawing paths instead.
    if (right <= left || bottom <= top)
        return true;

    const wave_mask::Area area { left, top, right - left, bottom - top };
    // The same stride goes to render and to the surface, so their rows line up.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, area.width);
    wave_mask::render(m_lines, m_waveColor.alpha() * layerAlpha, area, m_mask, stride);
    cairo_surface_t* surface
        = cairo_image_surface_create_for_data(m_mask.data(), CAIRO_FORMAT_A8, area.width, area.height, stride);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
    // Nearest filtering puts each mask byte on exactly one pixel, with no blending between
    // neighbours.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    cairo_matrix_t place;
    // Under the identity matrix, user coordinates are device pixels less the surface offset. This
    // translation puts mask column 0 at device column area.x.
    cairo_matrix_init_translate(&place, -(area.x - offsetX), -(area.y - offsetY));
    cairo_pattern_set_matrix(pattern, &place);
    // save and restore give the caller back its matrix and source.
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // The source is opaque because the mask already carries the colour's alpha times layerAlpha
    // for each layer.
    cairo_set_source_rgb(cr, m_waveColor.red(), m_waveColor.green(), m_waveColor.blue());
    cairo_mask(cr, pattern);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(surface);
    return true;
}

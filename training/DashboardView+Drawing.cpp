// The dial's drawing steps, from the back: bands and their words, ticks and value labels,
// inner rings, progress arc, needle.
#include <cmath>
#include <cstdio>

#include "CommonProject/Src/Helper/AppColors.h"
#include "CommonProject/Src/Helper/PreHelper+Text.h"
#include "CommonProject/Src/Helper/PreHelper+Views.h"
#include "training/DashboardView.h"
#include "ui/graphics/CGContext.h"
#include "ui/text/TextLayout.h"
#include "ui/text/UIFont.h"

namespace {

// The dial's own value of pi and its fixed angles, kept as given so that arcs end where they always did.
constexpr double pi = 3.14159265359;
constexpr double sweepStart = 2.3561944901925; // 135 degrees
constexpr double sweepEnd = 0.7853981633975; // 45 degrees
constexpr double fullTurn = 6.28318530718;

constexpr double bandWidth = 16;

double radians(double degrees)
{
    return degrees * pi / 180;
}

struct Dial {
    sf::CGFloat w;
    sf::CGFloat h;
    sf::CGPoint c;
    // The ring of bands and ticks takes its radius from the height, everything else from the width.
    double ringRadius() const { return (h - 40) / 2 - 8; }
    float fromWidth(double factor, double minus) const { return static_cast<float>(factor * (w - 40) - minus); }
};

Dial dialOf(const sf::CGRect& bounds)
{
    return { bounds.width(), bounds.height(), { bounds.width() / 2, bounds.height() / 2 } };
}

void strokeArc(sf::CGContext& context, sf::CGPoint c, double radius, double start, double end, double lineWidth,
    const sf::UIColor& color)
{
    context.beginPath();
    context.addArc(c, radius, start, end, true);
    context.setLineWidth(lineWidth);
    context.setStrokeColor(color);
    context.strokePath();
}

void disc(sf::CGContext& context, sf::CGPoint c, float radius, const sf::UIColor& color)
{
    context.beginPath();
    context.addArc(c, radius, 0, fullTurn, true);
    context.closePath();
    context.setLineWidth(1);
    context.setFillColor(color);
    context.fillAndStrokePath();
}

// Draws a text with its centre at the given distance (less half the text's height) along a screen angle.
void drawTextOnRay(sf::CGContext& context, const std::string& text, const sf::UIFont& font, sf::CGPoint c,
    double distanceToEdge, float degrees)
{
    if (text.empty())
        return;
    sf::TextStyle style;
    style.font = font;
    style.color = sf::UIColor::grayColor();
    sf::TextLayout layout(sf::AttributedString(text), style, 0);
    sf::CGSize size = layout.size();
    auto distance = static_cast<float>(distanceToEdge - size.height / 2);
    double a = radians(degrees);
    sf::CGPoint centre { c.x + distance * std::cos(a), c.y + distance * std::sin(a) };
    layout.draw(context, { centre.x - size.width / 2, centre.y - size.height / 2 });
}

std::string textOf(const sf::Value& value)
{
    return value.isString() ? value.string() : value.description();
}

} // namespace

void DashboardView::drawBands(sf::CGContext& context) const
{
    Dial d = dialOf(bounds());
    const sf::UIFont font = sf::UIFont::fontWithName("Helvetica", 8);
    for (std::size_t i = 0; i < m_rangArr.count(); ++i) {
        sf::Value range = m_rangArr.at(i);
        float start = range.at(0).floatValue();
        float end = range.at(1).floatValue();
        // A band without a colour is left out rather than guessed.
        if (i < m_rangColorArr.size())
            strokeArc(context, d.c, d.ringRadius(), radians(135.0f + start), radians(135.0f + end), bandWidth,
                m_rangColorArr[i]);
        drawTextOnRay(context, textOf(m_levelArr.at(i)), font, d.c, d.w / 2 - 3, 135.0f + start + (end - start) / 2);
    }
}

void DashboardView::creatSpaceLine(sf::CGContext& context) const
{
    Dial d = dialOf(bounds());
    if (m_spaceCont >= 0) {
        const long long intervals = m_spaceCont;
        for (long long k = 0; k <= intervals; ++k) {
            // Whole degrees: the ticks are not evenly spaced to the fraction of a degree.
            long long degrees = 135 + (intervals == 0 ? 0 : 270 * k / intervals);
            strokeArc(context, d.c, d.ringRadius(), static_cast<double>(degrees) * pi / 180,
                (static_cast<double>(degrees) * pi + 1) / 180, bandWidth, sf::UIColor::whiteColor());
        }
    }

    const sf::UIFont font = sf::UIFont::fontWithName("Helvetica", 10);
    const bool minutes = m_item_idPar == "9" || m_item_idPar == "12" || m_item_idPar == "13";
    const std::size_t count = m_showVuleArr.count();
    for (std::size_t i = 0; i < count; ++i) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%0.1lf", static_cast<double>(m_showVuleArr.at(i).floatValue()));
        std::string text = minutes ? PreHelper::handerData(sf::Value(buffer)) : std::string(buffer);
        drawTextOnRay(context, text, font, d.c, (d.w - 40) / 2 - 25, labelAngle(i, count));
    }
}

void DashboardView::creatSamllArc(sf::CGContext& context) const
{
    Dial d = dialOf(bounds());
    const sf::UIColor ring = PreHelper::colorWithHexString("ededed");
    strokeArc(context, d.c, d.fromWidth(0.3, 2), sweepStart, sweepEnd, 4, ring);
    strokeArc(context, d.c, d.fromWidth(0.25, 6), sweepStart, sweepEnd, 12, ring);
    disc(context, d.c, d.fromWidth(0.075, 0), ring);
    disc(context, d.c, d.fromWidth(0.05, 0), AppColors::accent());
}

sf::CGRect DashboardView::pointerRect() const
{
    // The needle reaches 0.3 (w - 40) from the centre; the arc's outer edge, 0.3 (w - 40) - 3 + 3.
    Dial d = dialOf(bounds());
    double reach = std::fabs(0.3 * (d.w - 40)) + 2;
    if (!std::isfinite(reach))
        return bounds();
    return { d.c.x - reach, d.c.y - reach, 2 * reach, 2 * reach };
}

void DashboardView::creatscaleLineArc(sf::CGContext& context, float angle) const
{
    if (!std::isfinite(angle))
        return;
    Dial d = dialOf(bounds());
    // Past a whole turn the arc is a full circle; drawing the extra turns only costs time.
    double end = angle >= 360 ? sweepStart + fullTurn : radians(135.0f + angle);
    strokeArc(context, d.c, d.fromWidth(0.3, 3), sweepStart, end, 6, progressColor(angle));
}

void DashboardView::creatPointer(sf::CGContext& context, float angle) const
{
    if (!std::isfinite(angle))
        return;
    Dial d = dialOf(bounds());
    // Drawn pointing straight up, then turned so that it points at the screen angle 135 + angle.
    context.translate(d.c.x, d.c.y);
    context.rotate(radians(angle + 225.0f));
    context.translate(-d.c.x, -d.c.y);

    sf::CGPoint tip { d.c.x, d.c.y - 0.3 * (d.w - 40) };
    context.beginPath();
    context.moveTo(d.c);
    context.addLineTo({ d.c.x - 5, d.c.y });
    context.addLineTo(tip);
    context.closePath();
    context.moveTo(d.c);
    context.addLineTo({ d.c.x + 5, d.c.y });
    context.addLineTo(tip);
    context.closePath();
    context.setFillColor(AppColors::accent());
    context.fillPath();

    disc(context, d.c, d.fromWidth(0.025, 0), PreHelper::colorWithHexString("4dc7cc"));
}

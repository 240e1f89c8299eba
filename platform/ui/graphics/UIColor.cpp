/*
 * Builds colours from components and turns them into 8-bit hex text; equality and the text both go
 * through byteOf, so they agree on rounding.
 */
#include "ui/graphics/UIColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sf {

namespace {

int byteOf(double component)
{
    // NaN and both infinities give 0; finite values clamp to 0..1 and round, so 0.5 gives
    // lround(127.5) = 128.
    if (!std::isfinite(component))
        return 0;
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

} // namespace

UIColor UIColor::colorWithRed(double r, double g, double b, double a)
{
    return { r, g, b, a };
}

UIColor UIColor::colorWithWhite(double white, double a)
{
    return { white, white, white, a };
}

std::string UIColor::hex6() const
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", byteOf(m_r), byteOf(m_g), byteOf(m_b));
    return buffer;
}

std::string UIColor::description() const
{
    // Alpha 0.999 rounds to byte 255 and prints without the @ part.
    if (byteOf(m_a) == 255)
        return "#" + hex6();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "@%.2f", std::clamp(m_a, 0.0, 1.0));
    return "#" + hex6() + buffer;
}

UIColor UIColor::interpolate(const UIColor& to, double t) const
{
    // t is not clamped: 0 gives this colour, 1 gives to, and values outside stretch past both.
    return { m_r + (to.m_r - m_r) * t, m_g + (to.m_g - m_g) * t, m_b + (to.m_b - m_b) * t,
        m_a + (to.m_a - m_a) * t };
}

bool UIColor::operator==(const UIColor& other) const
{
    return byteOf(m_r) == byteOf(other.m_r) && byteOf(m_g) == byteOf(other.m_g)
        && byteOf(m_b) == byteOf(other.m_b) && byteOf(m_a) == byteOf(other.m_a);
}

} // namespace sf

#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"
#include "ui/images/UIImage.h"

// Reads a drawn screen back by points: the colour at a point and where the pixels of a kind lie.
class ScreenshotProbe {
public:
    using Sampler = std::function<sf::UIColor(sf::CGPoint)>;
    using Matcher = std::function<bool(const sf::UIColor&)>;

    ScreenshotProbe(Sampler sampler, double scale)
        : m_sampler(std::move(sampler))
        , m_scale(scale)
    {
    }
    // A PNG written at the scale; an unreadable file gives clear pixels.
    static ScreenshotProbe fromPng(const std::string& path, double scale)
    {
        std::shared_ptr<sf::UIImage> image = sf::UIImage::imageWithContentsOfFile(path);
        return ScreenshotProbe(
            [image, scale](sf::CGPoint point) {
                return image ? image->pixelAt({ point.x * scale, point.y * scale }) : sf::UIColor::clearColor();
            },
            scale);
    }

    sf::UIColor at(sf::CGPoint point) const { return m_sampler(point); }

    // The box (in points, whole pixels) of the pixels inside the area that match; none when none does.
    std::optional<sf::CGRect> inkBounds(const sf::CGRect& area, const Matcher& matches) const
    {
        const long left = std::lround(area.minX() * m_scale), right = std::lround(area.maxX() * m_scale);
        const long top = std::lround(area.minY() * m_scale), bottom = std::lround(area.maxY() * m_scale);
        long minX = right, maxX = left - 1, minY = bottom, maxY = top - 1;
        for (long y = top; y < bottom; ++y) {
            for (long x = left; x < right; ++x) {
                if (!matches(at({ (x + 0.5) / m_scale, (y + 0.5) / m_scale })))
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX < minX)
            return std::nullopt;
        return sf::CGRect { minX / m_scale, minY / m_scale, (maxX - minX + 1) / m_scale, (maxY - minY + 1) / m_scale };
    }

    static bool near(const sf::UIColor& a, const sf::UIColor& b, double tolerance = 0.03)
    {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
    }

private:
    Sampler m_sampler;
    double m_scale;
};

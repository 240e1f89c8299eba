#pragma once

#include <functional>
#include <string>

#include "ui/Geometry.h"

struct _cairo_surface;

namespace sf {
class CGContext;
}

// A picture kept in an image surface at the device resolution of the context it is shown in,
// so that drawing that rarely changes is replayed as one pixel-aligned copy. It is drawn again
// when its key, its size or the device scale changes. Where a copy would not land on whole
// device pixels (a rotation, a fractional offset) the picture is drawn directly instead.
class CachedSurface {
public:
    CachedSurface() = default;
    ~CachedSurface();
    CachedSurface(const CachedSurface&) = delete;
    CachedSurface& operator=(const CachedSurface&) = delete;

    // Shows the picture of the given size (points) at the context's origin.
    void draw(sf::CGContext& context, sf::CGSize size, const std::string& key,
        const std::function<void(sf::CGContext&)>& paint);
    void invalidate();

    // How many times the picture was drawn into the cache (for checks).
    int renderCount() const { return m_renders; }

private:
    bool rebuild(sf::CGSize size, double scaleX, double scaleY, const std::string& key,
        const std::function<void(sf::CGContext&)>& paint);

    _cairo_surface* m_surface { nullptr };
    std::string m_key;
    sf::CGSize m_size;
    double m_scaleX { 0 };
    double m_scaleY { 0 };
    int m_renders { 0 };
};

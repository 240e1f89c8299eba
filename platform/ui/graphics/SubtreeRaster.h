#pragma once

#include <functional>

#include "ui/graphics/Geometry.h"

struct _cairo;
struct _cairo_surface;

namespace sf {

class CGContext;

// A view subtree kept as a bitmap of device pixels: drawn once, then copied while nothing in
// it changes. Used only where the drawing maps the area by a plain scale; an area that starts
// between pixels is drawn at that fraction of a pixel and copied to whole ones. Full and partial
// frames both copy.
class SubtreeRaster {
public:
    SubtreeRaster() = default;
    ~SubtreeRaster();
    SubtreeRaster(const SubtreeRaster&) = delete;
    SubtreeRaster& operator=(const SubtreeRaster&) = delete;

    void invalidate() { m_stale = true; }
    // Copies `area` (current user space) from the bitmap, drawing it first with `draw` when it is
    // stale or of another size. False when the matrix does not allow it; the caller draws directly.
    bool composite(CGContext& context, const CGRect& area, const std::function<void(CGContext&)>& draw);
    // How often the bitmap was drawn; for tests and benchmarks.
    int draws() const { return m_draws; }

private:
    _cairo_surface* m_surface { nullptr };
    int m_width { 0 };
    int m_height { 0 };
    double m_scaleX { 0 };
    double m_scaleY { 0 };
    double m_phaseX { 0 };
    double m_phaseY { 0 };
    bool m_stale { true };
    int m_draws { 0 };
};

} // namespace sf

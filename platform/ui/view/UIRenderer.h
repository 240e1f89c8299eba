#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/graphics/DamageRegion.h"
#include "ui/graphics/Geometry.h"
#include "ui/graphics/UIColor.h"

struct _cairo_surface;

namespace sf {

class UIView;

// Draws a view tree into an image surface at a scale factor. renderIfNeeded() draws only the
// damage of the marks since the last frame (none when nothing was marked or is animating), so an
// idle screen costs nothing and a small animation redraws only its own rectangle.
class UIRenderer {
public:
    explicit UIRenderer(CGSize size, CGFloat scale = 2);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws what changed (root at the surface's origin, its frame origin ignored). Returns false
    // when nothing was due.
    bool renderIfNeeded(UIView& root);
    // Draws the whole tree.
    void render(UIView& root);
    int frameCount() const { return m_frames; }
    // The pixel rectangles the last frame drew (empty after a frame with nothing due).
    const DamageRegion& lastDamage() const { return m_damage; }
    // The pixel rectangles the last frame changed: those drawn and the area a scroll moved.
    std::vector<PixelRect> changedRects() const;
    // Called with a scroll's move as a partial frame moves the pixels it keeps, before it draws,
    // so that whoever shows the drawing can start moving what it shows meanwhile.
    void setMoveHook(std::function<void(const PixelMove&)> hook) { m_moveHook = std::move(hook); }
    // Copies `rects` of the drawing into pixels of the same layout (`pitch` bytes a row).
    void copyPixels(const std::vector<PixelRect>& rects, unsigned char* out, std::ptrdiff_t pitch) const;

    // Draws from now on into `pixels`: rows of `pitch` bytes of the drawing's size in cairo's ARGB32
    // layout, such as a window's own memory, so that showing a frame copies nothing. Null goes back
    // to the renderer's own pixels. The next frame draws everything; false when the rows do not fit.
    bool drawInto(unsigned char* pixels, int pitch);

    CGSize size() const { return m_size; }
    CGFloat scale() const { return m_scale; }
    _cairo_surface* surface() const { return m_surface; }
    // The pixel at a point (in points), un-premultiplied.
    UIColor colorAt(CGPoint point) const;
    bool writePNG(const std::string& path) const;

private:
    void draw(UIView& root);
    bool damagesAll() const;
    void movePixels(const PixelMove& move);

    CGSize m_size;
    CGFloat m_scale;
    _cairo_surface* m_surface;
    // Where partial frames draw before their damaged pixels are copied over.
    _cairo_surface* m_scratch { nullptr };
    int m_frames { 0 };
    // Whether m_surface draws into pixels someone else owns, and whether its next frame draws all.
    bool m_borrowed { false };
    bool m_drawsAll { false };
    DamageRegion m_damage;
    std::function<void(const PixelMove&)> m_moveHook;
};

} // namespace sf

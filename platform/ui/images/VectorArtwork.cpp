/*
 * Wraps SVG bytes as drawable artwork with a fixed intrinsic size and, for artwork that is cached,
 * avoids librsvg wherever the artwork cache already holds the answer. read() takes the size from
 * the cache by a key made from the bytes, or asks the library for it and checks it against the
 * limits. The library handle is made lazily, at most once, and is shared by render() and raster().
 * raster() first looks in the cache for pixels of that exact size, then draws them with cairo and
 * stores the result.
 */
#include "ui/images/VectorArtwork.h"

#include <cairo.h>

#include "ui/images/ArtworkCache.h"
#include "ui/images/RsvgLibrary.h"

namespace sf {

std::shared_ptr<VectorArtwork> VectorArtwork::read(std::string_view bytes, const ImageLimits& limits, bool cached,
    ImageDecodeStatus& status)
{
    // Every early null return reports Unreadable unless the size check below changes it to
    // TooLarge.
    status = ImageDecodeStatus::Unreadable;
    std::shared_ptr<VectorArtwork> artwork(new VectorArtwork());
    artwork->m_bytes.assign(bytes);
    std::optional<CGSize> size;
    // On a cache hit no handle is made here, so the library is not touched until a draw needs it.
    if (cached) {
        artwork->m_key = ArtworkCache::keyFor(bytes);
        size = ArtworkCache::size(artwork->m_key);
    }
    if (!size) {
        const RsvgLibrary* rsvg = RsvgLibrary::get();
        _RsvgHandle* handle = artwork->handle();
        gdouble width = 0, height = 0;
        // A handle that cannot be made and a zero or negative intrinsic size both end in null with
        // Unreadable.
        if (!handle || !rsvg->handle_get_intrinsic_size_in_pixels(handle, &width, &height) || width <= 0 || height <= 0)
            return nullptr;
        size = CGSize { width, height };
        // Only a size these limits accept is stored, so a later read still checks and refuses an
        // oversized one.
        if (cached && declaredSizeWithinLimits(*size, limits))
            ArtworkCache::storeSize(artwork->m_key, *size);
    }
    // Artwork is drawn at any size, but never made from a size no bitmap could hold.
    if (!declaredSizeWithinLimits(*size, limits)) {
        status = ImageDecodeStatus::TooLarge;
        return nullptr;
    }
    artwork->m_size = *size;
    status = ImageDecodeStatus::Decoded;
    return artwork;
}

VectorArtwork::~VectorArtwork()
{
    if (m_handle)
        g_object_unref(m_handle);
}

_RsvgHandle* VectorArtwork::handle() const
{
    // call_once makes the handle at most once, even across threads; when the library or the parse
    // fails, m_handle stays null and later calls do not try again.
    std::call_once(m_handleMade, [this] {
        const RsvgLibrary* rsvg = RsvgLibrary::get();
        if (!rsvg)
            return;
        m_handle = rsvg->handle_new_from_data(reinterpret_cast<const guint8*>(m_bytes.data()), m_bytes.size(), nullptr);
        if (m_handle)
            rsvg->handle_set_dpi(m_handle, 72);
    });
    return m_handle;
}

void VectorArtwork::render(_cairo* cr, CGSize size) const
{
    if (_RsvgHandle* svg = handle()) {
        // The viewport spans (0, 0, size), so the document is scaled to fill whatever size is
        // asked for.
        RsvgRectangle viewport { 0, 0, size.width, size.height };
        RsvgLibrary::get()->handle_render_document(svg, cr, &viewport, nullptr);
    }
}

SurfaceHandle VectorArtwork::raster(int width, int height) const
{
    // Uncached artwork (empty key) is drawn again on every call.
    if (!m_key.empty()) {
        if (SurfaceHandle kept = ArtworkCache::pixels(m_key, width, height))
            return kept;
    }
    SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    render(cr, { double(width), double(height) });
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    // Without a handle the surface stays transparent, and this check keeps that blank surface out
    // of the cache.
    if (!m_key.empty() && handle())
        ArtworkCache::storePixels(m_key, surface.get());
    return surface;
}

} // namespace sf

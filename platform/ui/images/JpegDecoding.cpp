/*
 * Decodes JPEG with libjpeg straight into a cairo ARGB32 surface, reducing by a power of two when
 * a cover size allows it. libjpeg reports a fatal error by calling error_exit, which here longjmps
 * back into decompress. Everything that must survive that jump lives in a Run owned by decodeJpeg,
 * which creates the decompressor before the call and destroys it after.
 */
#include <bit>
#include <cairo.h>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "ui/images/ImageDecoding.h"

namespace sf::detail {

namespace {

struct ErrorExit {
    // Placed first, so the err pointer libjpeg holds can be cast back to the whole ErrorExit in
    // jumpOut.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOut(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1);
}

// Warnings about damaged data are not printed: what can be decoded shows.
void quiet(j_common_ptr) { }

// The largest reduction libjpeg decodes directly (1/1 to 1/8) whose output still covers the target.
unsigned scaleDenominator(JDIMENSION width, JDIMENSION height, const std::optional<CGSize>& cover)
{
    // Halves while both sides still reach the cover, stopping at 8. For example, 4000 x 3000 with
    // a 400 x 300 cover goes to 2, 4, then 8, giving 500 x 375. Without a cover the denominator
    // stays 1.
    unsigned denominator = 1;
    while (cover && denominator < 8 && double(width) / (denominator * 2) >= cover->width
        && double(height) / (denominator * 2) >= cover->height)
        denominator *= 2;
    return denominator;
}

// What one run of libjpeg leaves behind; kept outside the frame libjpeg may jump back to.
struct Run {
    jpeg_decompress_struct info {};
    ErrorExit error {};
    cairo_surface_t* surface { nullptr };
    // Stays Unreadable unless the run reaches its end, so a jump from any libjpeg call reports
    // Unreadable.
    ImageDecodeStatus status { ImageDecodeStatus::Unreadable };
    // Only the color space check clears this.
    bool handled { true };
};

void decompress(Run& run, std::string_view bytes, const ImageDecodeRequest& request)
{
    // setjmp returns 0 on the direct call and nonzero when jumpOut lands here after a libjpeg
    // error. The run then ends with whatever Run already holds.
    if (setjmp(run.error.jump))
        return;
    jpeg_mem_src(&run.info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    // With TRUE, a stream holding only tables is an error and jumps out.
    jpeg_read_header(&run.info, TRUE);
    if (run.info.jpeg_color_space == JCS_CMYK || run.info.jpeg_color_space == JCS_YCCK) {
        run.handled = false;
        return;
    }
    // Checked from the header alone, before any output is allocated.
    if (!declaredSizeWithinLimits({ double(run.info.image_width), double(run.info.image_height) }, request.limits)) {
        run.status = ImageDecodeStatus::TooLarge;
        return;
    }
    run.info.scale_num = 1;
    run.info.scale_denom = scaleDenominator(run.info.image_width, run.info.image_height, request.coverPixels);
    // Cairo's ARGB32 is a native 32-bit word: blue first in memory on a little-endian machine.
    run.info.out_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    // Sets output_width and output_height from the chosen reduction.
    jpeg_start_decompress(&run.info);
    run.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(run.info.output_width),
        static_cast<int>(run.info.output_height));
    // A failed surface stays in run.surface with the status Unreadable; decodeJpeg destroys it.
    if (cairo_surface_status(run.surface) != CAIRO_STATUS_SUCCESS)
        return;
    cairo_surface_flush(run.surface);
    unsigned char* pixels = cairo_image_surface_get_data(run.surface);
    const int stride = cairo_image_surface_get_stride(run.surface);
    // Each call writes one scanline straight into the matching surface row. The extended color
    // spaces fill alpha as opaque, so the pixels are already premultiplied.
    while (run.info.output_scanline < run.info.output_height) {
        JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(run.info.output_scanline) * stride;
        jpeg_read_scanlines(&run.info, &row, 1);
    }
    cairo_surface_mark_dirty(run.surface);
    jpeg_finish_decompress(&run.info);
    run.status = ImageDecodeStatus::Decoded;
}

} // namespace

std::optional<DecodedBitmap> decodeJpeg(std::string_view bytes, const ImageDecodeRequest& request)
{
    Run run;
    // libjpeg requires err to be set before the decompressor is created.
    run.info.err = jpeg_std_error(&run.error.manager);
    run.error.manager.error_exit = jumpOut;
    run.error.manager.output_message = quiet;
    jpeg_create_decompress(&run.info);
    decompress(run, bytes, request);
    // Runs on every path, including after a jump out of decompress.
    jpeg_destroy_decompress(&run.info);
    // Adopted at once, so the surface is freed on every return, including the CMYK decline.
    SurfaceHandle surface(run.surface);
    if (!run.handled)
        return std::nullopt;
    DecodedBitmap result;
    result.status = run.status;
    // Only a finished decode hands the surface on; otherwise it is destroyed with the handle.
    if (run.status == ImageDecodeStatus::Decoded)
        result.surface = std::move(surface);
    return result;
}

} // namespace sf::detail

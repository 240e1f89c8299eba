/*
 * Decides whether uploaded bytes are a whole PNG or JPEG within the size limits. check() rejects
 * anything over kMaxBytes, then picks a decoder by the file signature. Each decoder reads the
 * header first and refuses a zero or oversized side before any row buffer is sized. It then
 * decodes every row into one reused buffer, so memory stays at a single row. Decoder failures
 * longjmp back to a setjmp point, which returns the verdict held in the heap-allocated Reading:
 * TooLarge if it was set before the jump, NotAnImage otherwise.
 */
#include "standin/ImageCheck.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace standin::ImageCheck {

namespace {

// Kept on the heap: the decoders jump back on failure, and what changes after the jump point
// must not live in registers.
struct Reading {
    // Holds only a pointer to the caller's string, which must outlive the check; offset counts how
    // many of its bytes libpng has consumed.
    explicit Reading(const std::string& image)
        : bytes(&image)
    {
    }

    const std::string* bytes;
    std::size_t offset { 0 };
    std::vector<unsigned char> row;
    Verdict verdict { Verdict::NotAnImage };
};

// libpng's read callback. It serves bytes from the string in order; offset only ever advances by
// an amount already checked, so it never passes the size and the subtraction cannot wrap.
void readPngBytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    // Too few bytes left means the stream is truncated; png_error reaches quietPngError, which
    // jumps back with the verdict still NotAnImage.
    if (reading->bytes->size() - reading->offset < length)
        png_error(png, "truncated");
    std::copy_n(reading->bytes->data() + reading->offset, length, out);
    reading->offset += length;
}

// Swallows libpng warnings so nothing is printed for malformed uploads.
void quietPngWarning(png_structp, png_const_charp) { }

// libpng requires its error function not to return, so this jumps straight to the setjmp point in
// checkPng.
[[noreturn]] void quietPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

Verdict checkPng(const std::string& bytes)
{
    auto reading = std::make_unique<Reading>(bytes);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietPngError, quietPngWarning);
    // info stays null when either creation failed, which sends both failures to the same cleanup.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Verdict::NotAnImage;
    }
    // A nonzero result means a libpng error jumped back here. The verdict is read from the heap
    // object, so a TooLarge set just before png_error survives the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return reading->verdict;
    }
    png_set_read_fn(png, reading.get(), readPngBytes);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    // Width and height come from the header alone, so a huge declared image is refused before
    // anything is allocated for it.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) {
        reading->verdict = Verdict::TooLarge;
        png_error(png, "too large");
    }
    // An interlaced image is read as several passes of every row (seven for Adam7), and a plain
    // one as a single pass; this loop reads them all.
    int passes = png_set_interlace_handling(png);
    // Applies the interlace setting so png_get_rowbytes gives the size of the rows actually
    // delivered.
    png_read_update_info(png, info);
    reading->row.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reading->row.data(), nullptr);
    }
    // Reads the chunks after the image data, so a file cut off after its last row still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return Verdict::Accepted;
}

// manager must stay the first member: jumpOnJpegError casts the error-manager pointer libjpeg
// holds back to the whole struct.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which would end the process, with a jump to the setjmp
// point in checkJpeg.
void jumpOnJpegError(j_common_ptr jpeg)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(jpeg->err)->jump, 1);
}

// Silences libjpeg's messages. Warnings are still counted in num_warnings, which the check below
// reads.
void quietJpegMessage(j_common_ptr) { }

Verdict checkJpeg(const std::string& bytes)
{
    auto reading = std::make_unique<Reading>(bytes);
    auto state = std::make_unique<jpeg_decompress_struct>();
    auto errors = std::make_unique<JpegErrors>();
    state->err = jpeg_std_error(&errors->manager);
    errors->manager.error_exit = jumpOnJpegError;
    errors->manager.output_message = quietJpegMessage;
    // Reached again only through jumpOnJpegError. The TooLarge case returns directly, so a verdict
    // that comes back this way is NotAnImage.
    if (setjmp(errors->jump)) {
        jpeg_destroy_decompress(state.get());
        return reading->verdict;
    }
    jpeg_create_decompress(state.get());
    // The decoder reads the upload in place, with no copy.
    jpeg_mem_src(state.get(), reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    // TRUE makes a stream with no image in it an error rather than a quiet return.
    jpeg_read_header(state.get(), TRUE);
    // The header's size is tested before jpeg_start_decompress, which is where the decoder
    // allocates its buffers.
    if (state->image_width == 0 || state->image_height == 0 || state->image_width > kMaxSide
        || state->image_height > kMaxSide) {
        jpeg_destroy_decompress(state.get());
        return Verdict::TooLarge;
    }
    jpeg_start_decompress(state.get());
    // One output scanline is width × components bytes; for example a 4096-wide RGB image needs
    // 12288 bytes, reused for every line.
    reading->row.resize(static_cast<std::size_t>(state->output_width) * static_cast<std::size_t>(state->output_components));
    while (state->output_scanline < state->output_height) {
        JSAMPROW rows[1] = { reading->row.data() };
        jpeg_read_scanlines(state.get(), rows, 1);
    }
    jpeg_finish_decompress(state.get());
    // A stream that ran out early was padded by the decoder and warned about: not whole.
    bool whole = errors->manager.num_warnings == 0;
    jpeg_destroy_decompress(state.get());
    return whole ? Verdict::Accepted : Verdict::NotAnImage;
}

} // namespace

// The byte limit is tested before any decoding, so an oversized upload costs only this comparison.
Verdict check(const std::string& bytes)
{
    if (bytes.size() > kMaxBytes)
        return Verdict::TooLarge;
    // The eight-byte PNG file signature.
    if (bytes.starts_with("\x89PNG\r\n\x1a\n"))
        return checkPng(bytes);
    // JPEG's start-of-image marker, followed by the first byte of the next marker.
    if (bytes.starts_with("\xff\xd8\xff"))
        return checkJpeg(bytes);
    return Verdict::NotAnImage;
}

} // namespace standin::ImageCheck

/*
 * Checks that PngWriter turns a Cairo ARGB32 surface into a PNG file. makeSurface fills a 3 × 2
 * image pixel by pixel, PngWriter::write saves it, and readBack decodes the file through libpng's
 * simplified API as straight RGBA bytes. The first test compares the pixels and whether an alpha
 * channel was stored. The second checks that write fails with a message for an unreachable folder
 * and for a surface that is not an image, leaving no file in the latter case.
 */
#include <cairo.h>
#include <cstdint>
#include <filesystem>
#include <png.h>
#include <vector>

#include "support/TestEnvironment.h"
#include "ui/driver/PngWriter.h"

using sf::PngWriter;

namespace {

class DriverPngTest : public AppTest {
protected:
    void TearDown() override
    {
        // Tests set surface back to null after destroying it themselves, so this runs only for a
        // surface left by a test that stopped early.
        if (surface)
            cairo_surface_destroy(surface);
        AppTest::TearDown();
    }

    // A 3 × 2 image; pixels are Cairo's premultiplied native-endian ARGB words.
    void makeSurface(const std::vector<std::uint32_t>& pixels)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);
        // Cairo needs a flush before its pixel data is written directly, and mark_dirty
        // afterwards.
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        // Index i fills row i / 3 and column i % 3. Rows start stride bytes apart, which may be
        // more than three pixels' worth.
        for (int i = 0; i < 6; ++i)
            reinterpret_cast<std::uint32_t*>(data + (i / 3) * stride)[i % 3] = pixels[static_cast<std::size_t>(i)];
        cairo_surface_mark_dirty(surface);
    }

    // The file read back as straight RGBA bytes; hasAlpha tells whether it stored an alpha channel.
    std::vector<std::uint8_t> readBack(const std::string& file, bool& hasAlpha)
    {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        // Any failure returns an empty vector, which never equals a case's 24 expected bytes.
        if (!png_image_begin_read_from_file(&image, file.c_str()))
            return {};
        // Read from the stored format before the format is overwritten with RGBA for the decode.
        hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr))
            return {};
        return bytes;
    }

    cairo_surface_t* surface { nullptr };
};

} // namespace

TEST_F(DriverPngTest, PixelsComeBackStraightWithAlphaOnlyWhenNeeded)
{
    struct Case {
        const char* name;
        std::vector<std::uint32_t> pixels;
        bool alpha;
        std::vector<std::uint8_t> expected;
    };
    // For example, 0x40204000 holds alpha 64, red 32 and green 64. Unpremultiplied, red is 32 ×
    // 255 / 64 ≈ 128 and green is 255, giving the expected 128, 255, 0, 64.
    const std::vector<Case> cases = {
        { "opaque", { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000, 0xff123456 }, false,
            { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0x12, 0x34, 0x56, 255 } },
        // Half-covered red is stored as full red at half alpha; a clear pixel as all zero.
        { "translucent", { 0x80800000, 0x00000000, 0xffffffff, 0x40204000, 0xff000000, 0x01010101 }, true,
            { 255, 0, 0, 128, 0, 0, 0, 0, 255, 255, 255, 255, 128, 255, 0, 64, 0, 0, 0, 255, 255, 255, 255, 1 } },
    };
    for (const auto& c : cases) {
        makeSurface(c.pixels);
        std::string file = dataDir() + "/" + c.name + ".png";
        std::string error;
        ASSERT_TRUE(PngWriter::write(surface, file, error)) << c.name << ": " << error;
        // Starts the flag opposite to the expected answer, so a read that never sets it fails the
        // check.
        bool alpha = !c.alpha;
        EXPECT_EQ(readBack(file, alpha), c.expected) << c.name;
        EXPECT_EQ(alpha, c.alpha) << c.name;
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
}

TEST_F(DriverPngTest, AFileThatCannotBeWrittenIsAnErrorWithAReason)
{
    makeSurface({ 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff });
    std::string error;
    EXPECT_FALSE(PngWriter::write(surface, dataDir() + "/no/such/folder/shot.png", error));
    EXPECT_FALSE(error.empty());

    // A recording surface holds drawing operations rather than pixels, and write must refuse it.
    cairo_surface_t* vector = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    error.clear();
    EXPECT_FALSE(PngWriter::write(vector, dataDir() + "/vector.png", error));
    EXPECT_FALSE(error.empty());
    // The refused write must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(dataDir() + "/vector.png"));
    cairo_surface_destroy(vector);
}

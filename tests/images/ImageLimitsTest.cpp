// The one size check every image passes, in every format the image library reads, before any
// of its pixels are decoded; and thumbnails decoded already at their cell's size.
#include <gtest/gtest.h>

#include "images/FormatBombs.h"
#include "support/ImageBomb.h"
#include "ui/images/ImageBounds.h"
#include "ui/images/UIImage.h"

namespace {

using sf::ImageDecodeStatus;

// A real JPEG whose frame header is rewritten to claim width x height.
std::string jpegClaiming(std::uint16_t width, std::uint16_t height)
{
    std::string jpeg = format_bombs::picture("jpeg", 16, 16);
    const auto frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos)
        return {};
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

struct Decoding {
    std::shared_ptr<sf::UIImage> image;
    ImageDecodeStatus status { ImageDecodeStatus::Unreadable };
    std::size_t refusals { 0 };
};

Decoding decode(const std::string& bytes, const sf::ImageDecodeRequest& request = {})
{
    Decoding result;
    const std::size_t before = sf::refusedImageCount();
    result.image = sf::UIImage::decode(bytes, request, 1, &result.status);
    result.refusals = sf::refusedImageCount() - before;
    return result;
}

TEST(ImageLimits, EveryFormatIsRefusedAtItsDeclaredSizeBeforeItsPixelsAreDecoded)
{
    const struct {
        const char* what;
        std::string bytes;
        ImageDecodeStatus status;
    } cases[] = {
        { "BMP bomb", format_bombs::bmp(), ImageDecodeStatus::TooLarge },
        { "TIFF bomb", format_bombs::tiff(), ImageDecodeStatus::TooLarge },
        { "PNG bomb", imageBombPng(4100, 4100), ImageDecodeStatus::TooLarge },
        { "JPEG claiming 20000 x 20000", jpegClaiming(20000, 20000), ImageDecodeStatus::TooLarge },
        { "SVG claiming 20000 x 20000", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"/>", ImageDecodeStatus::TooLarge },
        // An icon entry is at most 256 square: the reader itself stops at a header claiming more.
        { "ICO bomb", format_bombs::ico(), ImageDecodeStatus::Unreadable },
        // Formats the app does not read are never handed to a reader at all.
        { "TGA bomb", format_bombs::tga(), ImageDecodeStatus::Unreadable },
        { "XPM bomb", format_bombs::xpm(), ImageDecodeStatus::Unreadable },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.bytes.size(), 64u * 1024);
        const Decoding result = decode(c.bytes);
        EXPECT_EQ(result.image, nullptr);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.refusals, c.status == ImageDecodeStatus::TooLarge ? 1u : 0u);
    }
}

TEST(ImageLimits, OrdinaryPicturesOfEachFormatDecodeAtTheirSize)
{
    const struct {
        const char* format;
        sf::CGSize size;
    } cases[] = { { "png", { 120, 60 } }, { "jpeg", { 120, 60 } }, { "bmp", { 120, 60 } }, { "tiff", { 120, 60 } }, { "ico", { 48, 48 } } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const Decoding result = decode(format_bombs::picture(c.format, int(c.size.width), int(c.size.height)));
        ASSERT_EQ(result.status, ImageDecodeStatus::Decoded);
        ASSERT_TRUE(result.image);
        EXPECT_EQ(result.image->size(), c.size);
        EXPECT_EQ(result.refusals, 0u);
    }
}

TEST(ImageLimits, APathsOwnLimitsAreTheSameCheck)
{
    sf::ImageDecodeRequest tile;
    tile.limits = { 1024.0 * 1024, 1024 };
    for (const char* format : { "png", "bmp" }) {
        SCOPED_TRACE(format);
        EXPECT_EQ(decode(format_bombs::picture(format, 1025, 4), tile).status, ImageDecodeStatus::TooLarge);
        EXPECT_EQ(decode(format_bombs::picture(format, 1024, 4), tile).status, ImageDecodeStatus::Decoded);
    }
}

TEST(ImageLimits, ThumbnailsAreDecodedAtTheSizeThatCoversTheirCell)
{
    sf::ImageDecodeRequest cell;
    cell.coverPixels = sf::CGSize { 185, 185 };
    const struct {
        const char* format;
        int width, height;
        sf::CGSize expected;
    } cases[] = {
        { "jpeg", 1600, 1200, { 247, 185 } },
        { "jpeg", 900, 1600, { 185, 329 } },
        { "png", 1600, 1200, { 247, 185 } },
        { "bmp", 400, 400, { 185, 185 } },
        // Never enlarged.
        { "jpeg", 100, 80, { 100, 80 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        const Decoding result = decode(format_bombs::picture(c.format, c.width, c.height), cell);
        ASSERT_TRUE(result.image);
        EXPECT_EQ(result.image->size(), c.expected);
        // The picture survives the reduction: the gradient's left edge stays darker than its right.
        const sf::CGSize size = result.image->size();
        EXPECT_LT(result.image->pixelAt({ 1, size.height / 2 }).red(), result.image->pixelAt({ size.width - 2, size.height / 2 }).red());
    }
    // A bomb is refused just the same when only its thumbnail is asked for.
    EXPECT_EQ(decode(format_bombs::bmp(), cell).status, ImageDecodeStatus::TooLarge);
    EXPECT_EQ(decode(imageBombPng(4100, 4100), cell).status, ImageDecodeStatus::TooLarge);
}

} // namespace

// Artwork kept in the artwork cache: drawn from there it is the renderer's drawing to the pixel,
// files that do not fit are drawn again, and a cache that cannot be written changes nothing.
#include <cairo.h>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "foundation/DataDirectory.h"
#include "support/TestEnvironment.h"
#include "ui/driver/SurfaceDiff.h"
#include "ui/images/ArtworkCache.h"
#include "ui/images/AssetCatalog.h"
#include "ui/images/VectorArtwork.h"

using sf::ArtworkCache;
using sf::VectorArtwork;

namespace {

// The raster side, which is also part of the pixels file's name, for example "<key>-204x204.argb".
constexpr int kSide = 204;

std::string logoBytes()
{
    // An unreadable asset gives an empty string, which SetUp rejects.
    return sf::readWholeFile(sf::AssetCatalog::pathForImage("pic_logo")).value_or("");
}

std::shared_ptr<VectorArtwork> readCached(const std::string& bytes)
{
    // The status starts as Unreadable, so a read that never reports success fails the check; the
    // third argument of read turns the cache on.
    sf::ImageDecodeStatus status = sf::ImageDecodeStatus::Unreadable;
    auto artwork = VectorArtwork::read(bytes, {}, true, status);
    EXPECT_EQ(status, sf::ImageDecodeStatus::Decoded);
    return artwork;
}

// Where the cache keeps the pixels for one key at kSide by kSide.
std::string pixelsFile(const std::string& key)
{
    return ArtworkCache::directory() + "/" + key + "-" + std::to_string(kSide) + "x" + std::to_string(kSide) + ".argb";
}

int differing(const sf::SurfaceHandle& a, const sf::SurfaceHandle& b)
{
    return sf::SurfaceDiff::between(a.get(), b.get()).differing;
}

} // namespace

class ArtworkCacheTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        bytes = logoBytes();
        ASSERT_FALSE(bytes.empty());
        key = ArtworkCache::keyFor(bytes);
        // Drawn by the renderer, the cache still empty: the drawing every other one must equal.
        sf::ImageDecodeStatus status = sf::ImageDecodeStatus::Unreadable;
        // The reference drawing, made with the cache off; the first test expects this read to
        // create no cache directory.
        auto uncached = VectorArtwork::read(bytes, {}, false, status);
        ASSERT_TRUE(uncached);
        rendered = uncached->raster(kSide, kSide);
        size = uncached->size();
    }

    std::string bytes;
    std::string key;
    sf::SurfaceHandle rendered;
    sf::CGSize size;
};

TEST_F(ArtworkCacheTest, KeptArtworkIsWhatTheRendererDrew)
{
    EXPECT_FALSE(std::filesystem::exists(ArtworkCache::directory())) << "uncached artwork keeps nothing";
    auto first = readCached(bytes);
    ASSERT_TRUE(first);
    EXPECT_EQ(ArtworkCache::size(key), size);
    EXPECT_EQ(differing(first->raster(kSide, kSide), rendered), 0);
    // The first cached read writes the pixels file, and the directory gives no access to group or
    // others.
    ASSERT_TRUE(std::filesystem::exists(pixelsFile(key)));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(ArtworkCache::directory()).permissions() & (perms::group_all | perms::others_all),
        perms::none);

    auto again = readCached(bytes);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), size);
    EXPECT_EQ(differing(again->raster(kSide, kSide), rendered), 0);

    // What is drawn at a kept size is read from the file: changed there, it shows.
    std::string kept = sf::readWholeFile(pixelsFile(key)).value_or("");
    ASSERT_GT(kept.size(), 12u);
    std::memset(kept.data() + 12, 0x7f, kept.size() - 12);
    std::ofstream(pixelsFile(key), std::ios::binary | std::ios::trunc) << kept;
    sf::SurfaceHandle read = readCached(bytes)->raster(kSide, kSide);
    EXPECT_EQ(cairo_image_surface_get_data(read.get())[0], 0x7f);
    // Other bytes are other artwork.
    EXPECT_NE(ArtworkCache::keyFor(bytes + " "), key);
}

TEST_F(ArtworkCacheTest, FilesThatDoNotFitAreDrawnAgain)
{
    readCached(bytes)->raster(kSide, kSide);
    // The second file the cache keeps per key: the artwork's size as text.
    const std::string sizeFile = ArtworkCache::directory() + "/" + key + ".size";
    const std::string kept = sf::readWholeFile(pixelsFile(key)).value_or("");
    ASSERT_FALSE(kept.empty());
    // Copies of good pixels with byte 0 or byte 4 changed.
    std::string otherMagic = kept;
    otherMagic[0] = 'X';
    std::string otherWidth = kept;
    otherWidth[4] = 1;
    struct Case {
        const char* name;
        std::string sizeText;
        std::string pixels;
    };
    // Each case damages the size file, the pixels file or both; the read must still give the
    // renderer's size and pixels.
    const Case cases[] = {
        { "short pixels", "90 90", kept.substr(0, kept.size() - 1) },
        { "long pixels", "90 90", kept + "x" },
        { "other magic", "90 90", otherMagic },
        { "other width", "90 90", otherWidth },
        { "empty files", "", "" },
        { "size not numbers", "abc", kept },
        { "size zero", "0 90", kept },
        { "size negative", "-90 -90", kept },
    };
    for (const Case& c : cases) {
        // Both files are rewritten before every read, so each case starts from its own damage.
        std::ofstream(sizeFile, std::ios::trunc) << c.sizeText;
        std::ofstream(pixelsFile(key), std::ios::binary | std::ios::trunc) << c.pixels;
        auto artwork = readCached(bytes);
        ASSERT_TRUE(artwork) << c.name;
        EXPECT_EQ(artwork->size(), size) << c.name;
        EXPECT_EQ(differing(artwork->raster(kSide, kSide), rendered), 0) << c.name;
    }
}

TEST_F(ArtworkCacheTest, ACacheThatCannotBeWrittenOnlyDrawsAgainAndSaysNothing)
{
    // A file where the cache's folders would go.
    std::ofstream(sf::dataDirectory() + "/Library") << "in the way";
    int reported = 0;
    // Counts every write the app reports, and none are expected.
    sf::setWriteObserver([&reported](const std::string&, int) { ++reported; });
    // Two reads, so the second one also meets the cache that could not be written.
    for (int start = 0; start < 2; ++start) {
        auto artwork = readCached(bytes);
        ASSERT_TRUE(artwork);
        EXPECT_EQ(differing(artwork->raster(kSide, kSide), rendered), 0);
    }
    // The observer is removed before the checks, so no later test is counted.
    sf::setWriteObserver({});
    EXPECT_EQ(reported, 0);
    EXPECT_FALSE(ArtworkCache::size(key));
}

// The pictures the service hands out: catalogue icons, avatars and map tiles.
#include <cstdint>
#include <memory>

#include <cairo.h>

#include "standin/StandinTestSupport.h"

namespace {

// Holds the decoded pixels row after row with the stride padding dropped, so pixel (x, y) is at y
// * width + x. Each word carries alpha in its top byte.
struct Picture {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> argb; // premultiplied, as cairo keeps it

    std::uint32_t at(int x, int y) const
    {
        // Each factor is cast to size_t before multiplying, so the product is computed in size_t
        // and not in int.
        return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    int alpha(int x, int y) const { return static_cast<int>(at(x, y) >> 24); }
};

// Feeds the PNG text to cairo through a read callback. On any failure it returns an empty Picture,
// zero by zero with no pixels, so width checks fail instead of reading bad memory.
Picture decode(const std::string& png)
{
    // Holds a reference to the bytes together with how many of them have been handed to cairo so
    // far.
    struct Reader {
        const std::string& bytes;
        std::size_t offset { 0 };
    } reader { png };
    auto read = [](void* closure, unsigned char* out, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Written as size minus offset so it cannot wrap: offset only grows after this check
        // passes, so it never exceeds size. A short read returns an error that surfaces as the
        // surface status.
        if (r->bytes.size() - r->offset < length)
            return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes.data() + r->offset, length, out);
        r->offset += length;
        return CAIRO_STATUS_SUCCESS;
    };
    // The deleter destroys the surface on both return paths, including the one where decoding
    // failed.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create_from_png_stream(read, &reader), cairo_surface_destroy);
    Picture picture;
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return picture;
    picture.width = cairo_image_surface_get_width(surface.get());
    picture.height = cairo_image_surface_get_height(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    for (int y = 0; y < picture.height; ++y) {
        // Rows start stride bytes apart, and stride can exceed width times four, so each row is
        // copied on its own and the padding is skipped.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        picture.argb.insert(picture.argb.end(), row, row + picture.width);
    }
    return picture;
}

class StandinPictures : public StandinTest {
protected:
    // Catalogue addresses are absolute, so the base URL prefix is stripped to get the path that
    // get expects, while relative paths pass through unchanged. A reply that is not 200 is flagged
    // but still decoded, which gives an empty Picture.
    static Picture fetch(const std::string& address)
    {
        auto base = service().baseUrl();
        auto reply = service().get(address.starts_with(base) ? address.substr(base.size()) : address);
        EXPECT_EQ(reply.status, 200) << address;
        return decode(reply.body);
    }
};

TEST_F(StandinPictures, BodyMassItemHasANameAndArtworkOfItsOwn)
{
    auto resource = result("get_sport_item_resource", nlohmann::json::object())["resource"];
    const nlohmann::json* bodyMass = nullptr;
    // The loop keeps the last item whose id is "-1", or nullptr if there is none.
    for (const auto& item : resource)
        bodyMass = item["item_id"] == "-1" ? &item : bodyMass;
    ASSERT_NE(bodyMass, nullptr) << "the report's first row names item -1";
    EXPECT_FALSE((*bodyMass)["name"].get<std::string>().empty());
    Picture icon = fetch((*bodyMass)["nb_icon"]);
    ASSERT_EQ(icon.width, 96);
    // Its own glyph: it differs from every other item's bare icon.
    for (const auto& item : resource) {
        if (item["item_id"] == "-1")
            continue;
        // The whole pixel vectors are compared, so a single differing pixel is enough to tell two
        // icons apart.
        EXPECT_NE(fetch(item["nb_icon"]).argb, icon.argb) << item["item_id"];
    }
    EXPECT_EQ(fetch((*bodyMass)["icon"]).width, 96);

    // It is in the report, but not a sport to plan or record.
    auto training = result("training", { { "uid", "1001" } });
    // Item -1 must not be offered as an unused sport, and recording a score for it must fail with
    // result -1.
    for (const auto& unused : training["unused_list"])
        EXPECT_NE(unused["item_id"], "-1");
    auto record = result("record_training_item", { { "uid", "1001" }, { "item", "-1" }, { "score", "18" }, { "ds", "2026-01-05" } });
    EXPECT_EQ(record["result"], -1);
}

TEST_F(StandinPictures, GradeTablesNameTheirBandsInWords)
{
    // The band words of the grade table, from the lowest band up; the top two share a word.
    const std::vector<std::string> words { "不及格", "及格", "良好", "优秀", "优秀" };
    // Each of the nine items must list exactly five bands, in the order given above.
    for (const char* item : { "1", "3", "4", "5", "6", "9", "12", "13", "14" }) {
        auto table = result("get_oil_table", { { "uid", "1001" }, { "item_id", item } });
        ASSERT_EQ(table["oil_list"].size(), words.size()) << item;
        for (std::size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(table["oil_list"][i]["level"], words[i]) << item << " band " << i;
    }
    // Grading still counts bands: 100 skips in a minute reach the third band of item 3.
    auto record = result("record_training_item", { { "uid", "1001" }, { "item", "3" }, { "score", "100" }, { "ds", "2026-01-05" } });
    // Level is the zero-based band index, so the third band reads "2".
    EXPECT_EQ(record["level"], "2");
}

TEST_F(StandinPictures, AvatarBodyRunsToTheEdgeOfItsDisc)
{
    Picture avatar = fetch("images/avatar_boy.png");
    ASSERT_EQ(avatar.width, 96);
    // In premultiplied ARGB, opaque white has every bit set.
    const std::uint32_t white = 0xffffffff;
    // Down the middle, from the body's top to the disc's last opaque row, it is all body.
    int last = 95;
    // This walks up column 48 from the bottom row until it finds a fully opaque pixel, which marks
    // the disc's last opaque row in the middle.
    while (last > 0 && avatar.alpha(48, last) < 255)
        --last;
    ASSERT_GT(last, 88);
    for (int y = 80; y <= last; ++y)
        EXPECT_EQ(avatar.at(48, y), white) << "row " << y;
    // Nothing of the body sticks out of the disc: the corners stay clear.
    for (auto [x, y] : { std::pair { 2, 93 }, std::pair { 93, 93 }, std::pair { 20, 95 } })
        EXPECT_EQ(avatar.alpha(x, y), 0) << x << "," << y;
}

TEST_F(StandinPictures, TilesAreNumberedAndBoundedByTheZoom)
{
    // Tile paths take the form zoom/x/y, and every tile is 256 by 256. The pixel at (128, 200) is
    // opaque and differs from the left column and the top row, where grid lines run.
    Picture tile = fetch("tiles/3/2/5.png");
    ASSERT_EQ(tile.width, 256);
    ASSERT_EQ(tile.height, 256);
    EXPECT_EQ(tile.alpha(128, 200), 255);
    EXPECT_NE(tile.at(128, 200), tile.at(0, 128)) << "a grid line on the left edge";
    EXPECT_NE(tile.at(128, 200), tile.at(128, 0)) << "and on the top edge";
    EXPECT_NE(fetch("tiles/3/2/6.png").argb, tile.argb) << "tiles differ";
    EXPECT_EQ(fetch("tiles/0/0/0.png").width, 256);

    // At zoom 3, index 8 is refused on either axis. Zoom 20, a negative index, a zoom too large
    // for an integer, and a path with only two numbers all get 404.
    for (const char* outside : { "tiles/3/8/0.png", "tiles/3/0/8.png", "tiles/20/0/0.png", "tiles/3/-1/0.png",
             "tiles/99999999999/0/0.png", "tiles/3/2.png" })
        EXPECT_EQ(service().get(outside).status, 404) << outside;
}

TEST_F(StandinPictures, ReverseGeocodingKnowsAFewCities)
{
    // Only a few coordinates resolve to a city. Other valid coordinates get 200 with empty
    // placemarks, while a missing, non-numeric or out-of-range latitude, as with 91, gets 400.
    const struct {
        const char* query;
        int status;
        const char* city; // nullptr: no placemark
    } cases[] = {
        { "lat=39.9&lon=116.4", 200, "北京市" },
        { "lat=31.2&lon=121.5", 200, "上海市" },
        { "lat=0&lon=0", 200, nullptr },
        { "lat=-33.9&lon=151.2", 200, nullptr },
        { "lat=39.9", 400, nullptr },
        { "lat=abc&lon=116.4", 400, nullptr },
        { "lat=91&lon=116.4", 400, nullptr },
        { "", 400, nullptr },
    };
    for (const auto& c : cases) {
        auto reply = service().get(std::string("geocode/reverse?") + c.query);
        ASSERT_EQ(reply.status, c.status) << c.query;
        if (c.status != 200)
            continue;
        auto placemarks = nlohmann::json::parse(reply.body)["placemarks"];
        if (!c.city) {
            EXPECT_TRUE(placemarks.empty()) << c.query;
            continue;
        }
        ASSERT_EQ(placemarks.size(), 1u) << c.query;
        EXPECT_EQ(placemarks[0]["addressDictionary"]["City"], c.city);
        EXPECT_EQ(placemarks[0]["addressDictionary"]["Country"], "中国");
    }
}

} // namespace

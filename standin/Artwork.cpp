/*
 * Draws the service's PNG pictures by testing every pixel against shape predicates. glyphShape
 * maps a glyph name to a predicate over a unit box. draw picks canvas size, background and glyph
 * scale for a style, fills any disc or band, then fills the glyph scaled and shifted into pixels.
 * paintAll draws three pictures for each catalogue item, plus a fixed set of avatars, into an
 * ImageLibrary.
 */
#include "standin/Artwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "standin/ImageLibrary.h"
#include "standin/Raster.h"

namespace standin {

namespace {

struct Point {
    double x, y;
};

// Even-odd test against a closed polygon.
bool insidePolygon(const std::vector<Point>& points, double x, double y)
{
    bool inside = false;
    // j trails i by one vertex and starts at the last, so the closing edge from the last vertex
    // back to the first is tested too.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        // A ray from (x, y) toward +x crosses edge a–b when the edge straddles y and the crossing
        // lies right of x. The straddle test also keeps b.y - a.y from being zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool insideCircle(double x, double y, double cx, double cy, double radius)
{
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

std::vector<Point> star()
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Ten vertices 36° apart alternate between outer radius 0.9 and inner radius 0.38. The
        // first is at -90°, (0, -0.9), the top of the box since v grows downward.
        double radius = i % 2 ? 0.38 : 0.9;
        double angle = -M_PI / 2 + i * M_PI / 5;
        points.push_back({ radius * std::cos(angle), radius * std::sin(angle) });
    }
    return points;
}

// A bathroom scale: a rounded body with a dial window and its needle.
bool insideScale(double u, double v)
{
    // cu and cv measure how far the point lies outside a square core of half-width 0.6. Points
    // within 0.2 of it form the body, a rounded square reaching ±0.8.
    double cu = std::max(std::abs(u) - 0.6, 0.0);
    double cv = std::max(std::abs(v) - 0.6, 0.0);
    if (cu * cu + cv * cv > 0.2 * 0.2)
        return false;
    // The dial window is cut from the body: the upper half (v ≤ -0.05) of a ring around (0, -0.05)
    // with radii 0.12 to 0.5.
    bool window = v <= -0.05 && insideCircle(u, v, 0, -0.05, 0.5) && !insideCircle(u, v, 0, -0.05, 0.12);
    // along projects the point onto the needle vector (0.25, -0.4) from the dial centre, as a
    // fraction of the needle's length. The next line keeps points within 0.06 of that segment.
    double along = (u * 0.25 + (v + 0.05) * -0.4) / (0.25 * 0.25 + 0.4 * 0.4);
    bool needle = along >= 0 && along <= 1 && std::abs(u * 0.4 + (v + 0.05) * 0.25) / std::hypot(0.4, 0.25) < 0.06;
    // Inside the body everything is ink except the window, where the needle is ink again.
    return !window || needle;
}

// Glyphs live in a unit box centred on the origin (from -1 to 1). The person's body runs on
// below the box so that an avatar's disc cuts it, with no strip of the disc under it.
Raster::Shape glyphShape(const std::string& glyph)
{
    // Static so that the capture-free lambdas below can refer to them.
    static const std::vector<Point> triangle { { 0, -0.85 }, { 0.8, 0.65 }, { -0.8, 0.65 } };
    static const std::vector<Point> diamond { { 0, -0.9 }, { 0.7, 0 }, { 0, 0.9 }, { -0.7, 0 } };
    static const std::vector<Point> starPoints = star();
    if (glyph == "triangle")
        return [](double u, double v) { return insidePolygon(triangle, u, v); };
    if (glyph == "square")
        return [](double u, double v) { return std::abs(u) <= 0.7 && std::abs(v) <= 0.7; };
    if (glyph == "diamond")
        return [](double u, double v) { return insidePolygon(diamond, u, v); };
    if (glyph == "star")
        return [](double u, double v) { return insidePolygon(starPoints, u, v); };
    if (glyph == "bars") {
        return [](double u, double v) {
            return (u >= -0.8 && u <= -0.4 && v >= 0.1 && v <= 0.8) || (u >= -0.2 && u <= 0.2 && v >= -0.35 && v <= 0.8)
                || (u >= 0.4 && u <= 0.8 && v >= -0.8 && v <= 0.8);
        };
    }
    if (glyph == "wave")
        return [](double u, double v) { return std::abs(u) <= 0.9 && v <= 0.8 && v >= -0.45 * std::sin(M_PI * (u + 0.9) / 0.9); };
    if (glyph == "scale")
        return insideScale;
    if (glyph == "person") {
        return [](double u, double v) {
            // The body is a circle around v = 0.95 with radius 0.75, joined to a band of the same
            // width running on without end below it. The head is a circle around v = -0.35 with
            // radius 0.38.
            bool body = insideCircle(u, v, 0, 0.95, 0.75) || (std::abs(u) <= 0.75 && v >= 0.95);
            return insideCircle(u, v, 0, -0.35, 0.38) || body;
        };
    }
    // Any other name, "ring" and unknown names alike, gets a ring between radii 0.45 and 0.8.
    return [](double u, double v) { return insideCircle(u, v, 0, 0, 0.8) && !insideCircle(u, v, 0, 0, 0.45); };
}

} // namespace

std::string Artwork::draw(Style style, const std::string& colour, const std::string& glyph)
{
    const bool card = style == Style::Card;
    const int width = card ? 320 : 96;
    const int height = card ? 200 : 96;
    const Raster::Colour tint = Raster::parse(colour);
    const Raster::Colour white { 255, 255, 255, 255 };
    Raster raster(width, height, card ? white : Raster::Colour { 0, 0, 0, 0 });

    const double radius = width / 2.0;
    // The disc is the circle inscribed in the canvas width; it is only drawn on the square 96×96
    // styles.
    auto disc = [radius](double x, double y) { return insideCircle(x, y, radius, radius, radius); };
    double size = 44;
    double centreY = height / 2.0;
    Raster::Colour ink = tint;
    if (style == Style::Disc || style == Style::Avatar) {
        raster.fill(disc, tint);
        ink = white;
        // size is pixels per glyph unit. On a Disc the unit box spans 68 of the 96 pixels; on an
        // Avatar it spans 80 and is moved 8 px down.
        size = style == Style::Avatar ? 40 : 34;
        centreY += style == Style::Avatar ? 8 : 0;
    } else if (card) {
        // A Card gets a tinted band 36 px high along the bottom. Its glyph is centred in the 164
        // px above the band, at 60 px per unit.
        raster.fillRect(0, height - 36, width, 36, tint);
        size = 60;
        centreY = (height - 36) / 2.0;
    }
    const double centreX = width / 2.0;
    const Raster::Shape shape = glyphShape(glyph);
    raster.fill(
        [&](double x, double y) {
            bool inGlyph = shape((x - centreX) / size, (y - centreY) / size);
            // An Avatar clips the glyph to its disc, so the person's endless body stops at the
            // disc's edge.
            return inGlyph && (style != Style::Avatar || disc(x, y));
        },
        ink);
    return raster.png();
}

void Artwork::paintAll(ImageLibrary& library, const nlohmann::json& items)
{
    for (const auto& item : items) {
        std::string id = item.value("item_id", "");
        std::string colour = item.value("color", "43d8de");
        std::string glyph = item.value("glyph", "ring");
        // Each item yields three pictures named from its id: "item_<id>", "item_<id>_nb" and
        // "guide_<id>". A missing color or glyph falls back to 43d8de and ring.
        library.put("item_" + id, draw(Style::Disc, colour, glyph));
        library.put("item_" + id + "_nb", draw(Style::Bare, colour, glyph));
        library.put("guide_" + id, draw(Style::Card, colour, glyph));
    }
    library.put("avatar_boy", draw(Style::Avatar, "83bcf1", "person"));
    library.put("avatar_girl", draw(Style::Avatar, "f4a7c0", "person"));
    library.put("avatar_father", draw(Style::Avatar, "43d8de", "person"));
    library.put("avatar_mother", draw(Style::Avatar, "f6b26b", "person"));
    library.put("avatar_parent", draw(Style::Avatar, "b4b4b4", "person"));
}

} // namespace standin

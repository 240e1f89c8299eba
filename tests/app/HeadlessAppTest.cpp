#include <cairo.h>
#include <cstdint>
#include <fstream>

#include "app/HeadlessAppFixture.h"
#include "foundation/UserDefaults.h"

using sf::Value;

TEST_F(HeadlessApp, StoredChildOpensTheTabShellAndExitLoginReturnsToTheLoginScreen)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    ASSERT_TRUE(sf::UserDefaults::standard().synchronize());
    std::string shell = dataDir() + "/shell.json";
    std::string login = dataDir() + "/login.json";
    std::string tab = dataDir() + "/tab.json";
    ASSERT_EQ(runScript("settle\ndump " + shell + "\ntap 训练计划\ndump " + tab + "\npost ExitLogin\ndump " + login
                        + "\nscreenshot " + dataDir() + "/login.png\nquit\n"),
              0);

    Value first = dump("shell.json");
    EXPECT_EQ(first["selectedTab"].string(), "成长记录");
    EXPECT_EQ(first["alerts"].count(), 0u) << first["alerts"].toJson();
    EXPECT_EQ(dump("tab.json")["selectedTab"].string(), "训练计划");
    Value last = dump("login.json");
    EXPECT_TRUE(last["selectedTab"].isNull() || last["selectedTab"].isNone());
    EXPECT_FALSE(findInWindow(last, "登 录").isNone());
    // The catalogue was downloaded on the way.
    EXPECT_TRUE(std::ifstream(dataDir() + "/Documents/get_sport_item_resource").good());
}

TEST_F(HeadlessApp, AFailingCommandStopsTheScriptWithItsLine)
{
    EXPECT_NE(runScript("settle\ntap 没有这个按钮\nquit\n"), 0);
    EXPECT_NE(output().find("line 2"), std::string::npos) << output();
}

TEST_F(HeadlessApp, StartedSignedInTheBarsWearTheAppColour)
{
    // The demo parent and child, so the growth tab's title comes back from "index".
    sf::UserDefaults::standard().setObject("1001", "uid");
    sf::UserDefaults::standard().setObject("31", "student_id");
    ASSERT_TRUE(sf::UserDefaults::standard().synchronize());
    ASSERT_EQ(runScript("settle\nscreenshot " + path("growth.png") + "\nquit\n"), 0) << output();

    cairo_surface_t* shot = cairo_image_surface_create_from_png(path("growth.png").c_str());
    ASSERT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(shot);
    auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot);
        return *reinterpret_cast<const std::uint32_t*>(row + 4 * x) & 0xffffffu;
    };
    // The growth tab's bar is made with the shell: the status bar area and the bar's corner at
    // scale 2 wear the app colour, and the title in the middle is white.
    EXPECT_EQ(pixel(20, 20), 0x43d8deu);
    EXPECT_EQ(pixel(20, 100), 0x43d8deu);
    int white = 0;
    for (int y = 64; y < 104; ++y) {
        for (int x = 330; x < 420; ++x)
            white += pixel(x, y) == 0xffffffu;
    }
    EXPECT_GT(white, 50);
    cairo_surface_destroy(shot);
}

/*
 * Runs the built app headless against the test service and checks what it leaves behind: dumped
 * view trees parsed as Values, PNG screenshots read back with cairo, the requests the service saw,
 * and files in the data folder. Most tests drive the app with a script through runScript. Others
 * build their own shell command to run the demo, try a display with no server, use equals-sign
 * options or watch the loader. Stored values are written with UserDefaults and synchronized before
 * the app process starts.
 */
#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "app/HeadlessAppFixture.h"
#include "foundation/UserDefaults.h"
#include "support/ServiceRequests.h"

using sf::Value;

TEST_F(HeadlessApp, StoredChildOpensTheTabShellAndExitLoginReturnsToTheLoginScreen)
{
    sf::UserDefaults::standard().setObject("20001", "student_id");
    // The write is checked before the app starts, since the app runs as a separate process.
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
    // After ExitLogin no tab is selected; either a null value or a missing key is accepted.
    EXPECT_TRUE(last["selectedTab"].isNull() || last["selectedTab"].isNone());
    EXPECT_FALSE(findInWindow(last, "登 录").isNone());
    // The catalogue was downloaded on the way.
    EXPECT_TRUE(std::ifstream(dataDir() + "/Documents/get_sport_item_resource").good());
}

TEST_F(HeadlessApp, AFailingCommandStopsTheScriptWithItsLine)
{
    EXPECT_NE(runScript("settle\ntap 没有这个按钮\nquit\n"), 0);
    // The failing tap is the script's second line, and the error text must name that line.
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
    // cairo requires a flush before its pixel data is read directly.
    cairo_surface_flush(shot);
    // Reads one pixel as a native 32-bit word, y rows of stride bytes down and 4 bytes per pixel
    // across. The mask drops the alpha byte, keeping the RGB that cairo's image format holds in
    // the low 24 bits.
    auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(shot) + y * cairo_image_surface_get_stride(shot);
        return *reinterpret_cast<const std::uint32_t*>(row + 4 * x) & 0xffffffu;
    };
    // The growth tab's bar is made with the shell: the status bar area and the bar's corner at
    // scale 2 wear the app colour, and the title in the middle is white.
    EXPECT_EQ(pixel(20, 20), 0x43d8deu);
    EXPECT_EQ(pixel(20, 100), 0x43d8deu);
    int white = 0;
    // At scale 2 this box covers points 165 to 210 across and 32 to 52 down, around the middle of
    // the 375-point bar; more than 50 of its 3600 pixels must be white.
    for (int y = 64; y < 104; ++y) {
        for (int x = 330; x < 420; ++x)
            white += pixel(x, y) == 0xffffffu;
    }
    EXPECT_GT(white, 50);
    cairo_surface_destroy(shot);
}

TEST_F(HeadlessApp, DemoSignsInAndShootsEveryTab)
{
    // With no script and no data-dir option the app runs its demo, and the cd puts the screens
    // folder in the data folder.
    std::string command = "cd '" + dataDir() + "' && '" + std::string(SCHOOLFIT_APP_PATH) + "' --service '"
        + service().baseUrl() + "' --headless > '" + dataDir() + "/out.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << output();
    std::vector<std::uintmax_t> sizes;
    for (const char* name : { "01-login", "02-growth", "03-training", "04-result-entry", "05-me" }) {
        std::filesystem::path shot = std::filesystem::path(dataDir()) / "schoolfit-screens" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(shot)) << name << "\n"
                                                   << output();
        sizes.push_back(std::filesystem::file_size(shot));
    }
    // Each shot shows its own screen.
    std::sort(sizes.begin(), sizes.end());
    // After sorting, equal neighbours would mean two shots of the same size, which is taken here
    // as the same screen shot twice.
    EXPECT_EQ(std::adjacent_find(sizes.begin(), sizes.end()), sizes.end());
    // The entry screen was reached by its item on the training tab: nothing is recorded.
    EXPECT_TRUE(requestsNamed(service().requests(), "record_training_item").empty());
}

TEST_F(HeadlessApp, ADisplayWithNoServerBehindItRunsTheDemoAndSaysSo)
{
    // No X server answers on this display; the app must not wait on a window nobody sees.
    std::string command = "cd '" + dataDir() + "' && DISPLAY=:247 WAYLAND_DISPLAY= timeout 100 '"
        + std::string(SCHOOLFIT_APP_PATH) + "' --service=" + service().baseUrl() + " > '" + dataDir() + "/out.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << output();
    EXPECT_NE(output().find("No display is available"), std::string::npos) << output();
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dataDir()) / "schoolfit-screens" / "05-me.png")) << output();
}

TEST_F(HeadlessApp, HostOptionsTakeTheirValueAfterAnEqualsSign)
{
    std::string scriptPath = path("shot.txt");
    // The screenshot path is relative, so the file lands in the data folder the shell moved into.
    std::ofstream(scriptPath) << "screenshot shot.png\nquit\n";
    std::string command = "cd '" + dataDir() + "' && '" + std::string(SCHOOLFIT_APP_PATH) + "' --data-dir='" + dataDir()
        + "' --service=" + service().baseUrl() + " --scale=1.5 --script=" + scriptPath + " > '" + dataDir() + "/out.txt' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << output();
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path("shot.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(shot), 563); // 375 points at 1.5, rounded up
    cairo_surface_destroy(shot);
}

TEST_F(HeadlessApp, ALaterStartDrawsTheSameArtworkWithoutLoadingTheRenderer)
{
    std::ofstream(path("shot.txt")) << "screenshot " << path("login.png") << "\nquit\n";
    // The loader names each library it maps (LD_DEBUG=files).
    auto start = [&](const std::string& shot) {
        // The loader's log goes to out.txt together with the app's own output. The mv runs only if
        // the app exits with 0, and renames the shot so the second start writes a fresh file.
        std::string command = "LD_DEBUG=files '" + std::string(SCHOOLFIT_APP_PATH) + "' --data-dir '" + dataDir()
            + "' --service " + service().baseUrl() + " --headless --script '" + path("shot.txt") + "' > '"
            + dataDir() + "/out.txt' 2>&1 && mv '" + path("login.png") + "' '" + path(shot) + "'";
        return std::system(command.c_str());
    };
    ASSERT_EQ(start("first.png"), 0) << output();
    EXPECT_NE(output().find("librsvg"), std::string::npos) << "the first start draws the login artwork itself";
    ASSERT_EQ(start("second.png"), 0) << output();
    EXPECT_EQ(output().find("librsvg"), std::string::npos) << "the second start finds it in the cache";
    // The two PNGs must be the same byte for byte.
    EXPECT_EQ(readText(path("first.png")), readText(path("second.png")));
}

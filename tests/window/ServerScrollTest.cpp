// A list scrolled by the wheel in a real X window, where the X server moves the pixels a scroll
// keeps: what the server shows must be the drawing, also where part of the window lies off the
// screen and the server has no pixels to move. Needs an X server with xdotool and xwd (the
// WindowPixels ctest entry starts one); skips without.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "foundation/RunLoop.h"
#include "foundation/Value.h"
#include "training/SportHistoryView.h"
#include "ui/controllers/UITouchDispatcher.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"
#include "ui/window/DisplayHost.h"

using sf::DisplayHost;

namespace {

constexpr sf::CGSize kWindow { 375, 667 };

std::string commandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The pixels of an X window dump (xwd) of a 24-bit screen, as 0xRRGGBB, row by row.
struct Dump {
    int width { 0 };
    int height { 0 };
    std::vector<std::uint32_t> pixels;

    static Dump of(const std::string& xwd)
    {
        auto word = [&](std::size_t i) {
            const auto* p = reinterpret_cast<const unsigned char*>(xwd.data()) + i * 4;
            return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
        };
        // Pixels of 3 or 4 bytes (a screen's dump packs them), red in bits 16-23 of their value.
        const std::size_t bytes = word(11) / 8;
        if (xwd.size() < 100 || word(3) != 24 || (bytes != 3 && bytes != 4) || word(14) != 0xff0000)
            return {};
        Dump dump;
        const std::size_t start = word(0) + std::size_t(word(19)) * 12, pitch = word(12);
        const bool msbFirst = word(7) == 1;
        dump.width = int(word(4));
        dump.height = int(word(5));
        if (pitch < dump.width * bytes || xwd.size() < start + pitch * std::size_t(dump.height))
            return {};
        for (int y = 0; y < dump.height; ++y) {
            for (int x = 0; x < dump.width; ++x) {
                const auto* p = reinterpret_cast<const unsigned char*>(xwd.data()) + start + y * pitch + x * bytes;
                std::uint32_t value = 0;
                for (std::size_t i = 0; i < bytes; ++i)
                    value |= std::uint32_t(p[msbFirst ? bytes - 1 - i : i]) << (8 * i);
                dump.pixels.push_back(value & 0xffffff);
            }
        }
        return dump;
    }
};

sf::Value historyRows(int count)
{
    sf::Value list = sf::Value::array();
    for (int i = 0; i < count; ++i) {
        list.append(sf::Value::dictionary({ { "id", std::to_string(i) }, { "time", "2026-03-" + std::to_string(1 + i % 28) },
            { "score", std::to_string(100 + i) }, { "level", std::to_string(i % 5) } }));
    }
    return sf::Value::dictionary(
        { { "VisitorResult", sf::Value::dictionary({ { "result", "0" }, { "history_list", list }, { "next", "0" } }) } });
}

class WindowPixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xdotool > /dev/null && command -v xwd > /dev/null") != 0 || !DisplayHost::displayAvailable())
            GTEST_SKIP() << "no X server with xdotool and xwd";
        sf::UIScreen::mainScreen().setScale(1);
        sf::RunLoop::main().useManualClock(true);
        root = std::make_shared<sf::UIView>(sf::CGRect { { 0, 0 }, kWindow });
        root->setBackgroundColor(sf::UIColor::whiteColor());
        auto history = SportHistoryView::initWithFrame({ 0, 64, kWindow.width, kWindow.height - 64 });
        history->itemStr = "3";
        root->addSubview(history);
        history->historyReplied(historyRows(60));
        root->layoutIfNeeded();
        host = std::make_unique<DisplayHost>(root, 1);
        std::string error;
        ASSERT_TRUE(host->open(error)) << error;
        host->drawIfNeeded();
        window = commandOutput("xdotool search --name '^schoolfit$' | head -1");
        ASSERT_FALSE(window.empty());
        window.pop_back();
    }

    void TearDown() override
    {
        host.reset();
        sf::RunLoop::main().reset();
        sf::RunLoop::main().useManualClock(false);
    }

    void wheel(int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i) {
            sf::UIWheelEvent event;
            event.location = { kWindow.width / 2, kWindow.height / 2 };
            event.deltaY = notches > 0 ? sf::UIWheelEvent::kNotchPoints : -sf::UIWheelEvent::kNotchPoints;
            sf::dispatchWheel(root, event);
            host->drawIfNeeded();
        }
    }

    // The rows of the window shown on the screen (from `top` on) that differ from the drawing.
    int rowsUnlikeTheDrawing(const Dump& shown, int top) const
    {
        const sf::UIRenderer& drawing = *host->renderer();
        const int width = int(kWindow.width), height = int(kWindow.height);
        std::vector<unsigned char> pixels(std::size_t(width) * 4 * height);
        drawing.copyPixels({ { 0, 0, width, height } }, pixels.data(), width * 4);
        int differing = 0;
        for (int y = top; y < height && y - top < shown.height; ++y) {
            for (int x = 0; x < width && x < shown.width; ++x) {
                const unsigned char* p = pixels.data() + (std::size_t(y) * width + x) * 4;
                const std::uint32_t drawn = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
                if (shown.pixels[std::size_t(y - top) * shown.width + x] != drawn) {
                    ++differing;
                    break;
                }
            }
        }
        return differing;
    }

    std::shared_ptr<sf::UIView> root;
    std::unique_ptr<DisplayHost> host;
    std::string window;
};

TEST_F(WindowPixels, AScrolledListShowsWhatItDrew)
{
    wheel(7);
    wheel(-3);
    const Dump shown = Dump::of(commandOutput("xwd -silent -id " + window));
    ASSERT_EQ(shown.height, int(kWindow.height));
    EXPECT_EQ(rowsUnlikeTheDrawing(shown, 0), 0);
}

TEST_F(WindowPixels, AListHalfAboveTheScreenScrolledDownShowsWhatItDrew)
{
    wheel(7);
    // Half the window above the screen: moving the content down, the server has no pixels for the
    // rows that come from above, and those are sent from the drawing.
    const int hidden = int(kWindow.height) / 2;
    commandOutput("xdotool windowmove --sync " + window + " 0 -" + std::to_string(hidden));
    wheel(-4);
    const Dump screen = Dump::of(commandOutput("xwd -silent -root"));
    ASSERT_GT(screen.height, 0);
    Dump shown { screen.width, int(kWindow.height) - hidden, screen.pixels };
    EXPECT_EQ(rowsUnlikeTheDrawing(shown, hidden), 0);
}

} // namespace

// The avatar photo picker over a folder of twelve 12-megapixel JPEG photos (and, in the second
// run, two kilobyte-sized bombs that declare 20000 x 20000 beside them): the time from the tap
// to the picker's first screen drawn, the time until every thumbnail has landed and been drawn,
// the main thread's longest turn meanwhile, and the peak memory above the app's baseline.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "../tests/images/FormatBombs.h"
#include "ProcessMemory.h"
#include "foundation/RunLoop.h"
#include "ui/controllers/UIImagePickerController.h"
#include "ui/controllers/UIWindow.h"
#include "ui/graphics/UIScreen.h"
#include "ui/view/UIRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;

// The result is the difference in milliseconds as a double; it is negative if to comes before
// from.
double milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A camera-like photo: 4000 x 3000, soft shapes with sensor grain, saved at quality 90 (about 3 MB).
std::string cameraPhoto(unsigned seed)
{
    // 4000 x 3000 is 12 million pixels per photo.
    constexpr int kWidth = 4000, kHeight = 3000;
    // The pixbuf has no alpha and 8 bits per channel, so each pixel is 3 bytes, matching the x * 3
    // at the pixel address.
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kWidth, kHeight);
    guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    // The row stride can exceed width * 3, so each row is addressed by the stride.
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    // Each seed starts its own noise sequence, so the twelve photos differ. The sequence advances
    // once per pixel.
    std::uint32_t noise = seed * 2654435761u + 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            guchar* p = pixels + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 3;
            noise = noise * 1103515245 + 12345;
            // Grain takes bits 16 to 19 of the noise, so it ranges from 0 to 15.
            const int grain = static_cast<int>((noise >> 16) & 15);
            // Each channel is at most 199 + 15 = 214, so the cast to guchar never wraps.
            p[0] = static_cast<guchar>((x / 20 + seed * 40) % 200 + grain);
            p[1] = static_cast<guchar>((y / 15 + x / 60) % 200 + grain);
            p[2] = static_cast<guchar>(((x + y) / 30) % 200 + grain);
        }
    gchar* buffer = nullptr;
    gsize size = 0;
    std::string out;
    // If saving fails, out stays empty and the returned photo is an empty string.
    if (gdk_pixbuf_save_to_buffer(pixbuf, &buffer, &size, "jpeg", nullptr, "quality", "90", nullptr)) {
        out.assign(buffer, size);
        g_free(buffer);
    }
    g_object_unref(pixbuf);
    return out;
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The temporary stream writes the bytes and closes when the statement ends.
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The folder of photos, written once per run of the program.
std::filesystem::path photoFolder(bool withBombs)
{
    static const std::filesystem::path base = std::filesystem::temp_directory_path() / "schoolfit-bench-photos";
    // photoKilobytes also marks the folder as written. It is 0 only until the first photo's size
    // is added, so later calls skip the writing.
    static double photoKilobytes = 0;
    if (photoKilobytes == 0) {
        // Leftovers from an earlier run are removed before writing.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "plain");
        for (unsigned i = 0; i < 12; ++i) {
            const std::string photo = cameraPhoto(i);
            photoKilobytes += static_cast<double>(photo.size()) / 1024;
            writeFile(base / "plain" / ("IMG_" + std::to_string(1000 + i) + ".jpg"), photo);
        }
        // The bombs folder is copied before the two extra files are written, so the plain folder
        // keeps exactly twelve photos.
        std::filesystem::copy(base / "plain", base / "bombs");
        writeFile(base / "bombs" / "IMG_0000.png", format_bombs::bmp());
        writeFile(base / "bombs" / "IMG_0001.jpg", format_bombs::tiff());
    }
    return base / (withBombs ? "bombs" : "plain");
}

void BM_PhotoPickerOpen(benchmark::State& state)
{
    const bool withBombs = state.range(0) != 0;
    // The directory is set before any picker is created and cleared after the last iteration.
    sf::UIImagePickerController::setPhotoLibraryDirectory(photoFolder(withBombs).string());
    auto window = std::make_shared<sf::UIWindow>(sf::UIScreen::mainScreen().bounds());
    auto root = std::make_shared<sf::UIViewController>();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    sf::UIRenderer renderer(window->bounds().size, 2);
    // The window is drawn once before timing, so the first timed frame does not pay for the
    // initial draw.
    renderer.render(*window);

    double firstScreen = 0, allThumbnails = 0, longestTurn = 0, peakMegabytes = 0, thumbnailKilobytes = 0;
    for (auto _ : state) {
        // The peak is reset and the baseline taken in each iteration. Peak growth is then VmHWM
        // after the run minus VmRSS before it.
        resetPeakMemory();
        const double baseline = statusKilobytes("VmRSS:");
        const auto tap = Clock::now();
        auto picker = std::make_shared<sf::UIImagePickerController>();
        root->presentViewController(picker, false);
        window->layoutIfNeeded();
        renderer.render(*window);
        const auto shown = Clock::now();

        const std::size_t photos = picker->photoPaths().size();
        // Bombs are not expected to yield a thumbnail. With 14 paths listed, 12 must land.
        const std::size_t expected = photos - (withBombs ? 2 : 0);
        auto landed = [&] {
            std::size_t count = 0;
            for (std::size_t i = 0; i < photos; ++i)
                count += picker->thumbnailAtIndex(i) != nullptr;
            return count;
        };
        double longest = 0;
        const auto deadline = tap + std::chrono::seconds(60);
        // Each turn runs pending work, then lays out and draws. The wait for the next work is
        // excluded from longest, and the loop gives up 60 s after the tap.
        while (landed() < expected && Clock::now() < deadline) {
            const auto start = Clock::now();
            sf::RunLoop::main().runPending();
            window->layoutIfNeeded();
            renderer.render(*window);
            longest = std::max(longest, milliseconds(start, Clock::now()));
            sf::RunLoop::main().waitForWork(0.002);
        }
        const auto filled = Clock::now();
        // Bombs land nothing: wait for their turn on the queue to pass as well.
        sf::RunLoop::main().waitForWork(0.05);
        sf::RunLoop::main().runPending();
        peakMegabytes = (statusKilobytes("VmHWM:") - baseline) / 1024;
        thumbnailKilobytes = 0;
        for (std::size_t i = 0; i < photos; ++i)
            if (auto image = picker->thumbnailAtIndex(i))
                thumbnailKilobytes += image->size().width * image->scale() * image->size().height * image->scale() * 4 / 1024;
        firstScreen = milliseconds(tap, shown);
        allThumbnails = milliseconds(tap, filled);
        longestTurn = longest;
        // Reaching the deadline short of the expected count marks the run as an error, although
        // the times are still recorded.
        if (landed() < expected)
            state.SkipWithError("thumbnails did not land");

        // The picker is dismissed and the loop drained, so its leftover work does not run inside
        // the next iteration.
        picker->dismissViewControllerAnimated(false);
        picker.reset();
        sf::RunLoop::main().runPending();
        // The manual time runs from the tap to the last thumbnail, so the drain that follows is
        // not counted.
        state.SetIterationTime(milliseconds(tap, filled) / 1000);
    }
    state.counters["first_screen_ms"] = firstScreen;
    state.counters["all_thumbnails_ms"] = allThumbnails;
    state.counters["longest_turn_ms"] = longestTurn;
    state.counters["peak_mb_above_baseline"] = peakMegabytes;
    state.counters["thumbnails_kb"] = thumbnailKilobytes;
    sf::UIImagePickerController::setPhotoLibraryDirectory("");
}
// Each argument gets one iteration per repetition, so the counters hold that single pass. Only
// aggregates over the seven repetitions are reported.
BENCHMARK(BM_PhotoPickerOpen)->Arg(0)->Arg(1)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

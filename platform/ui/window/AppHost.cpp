#include "ui/window/AppHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/DataDirectory.h"
#include "foundation/FirstFrameGate.h"
#include "foundation/RunLoop.h"
#include "ui/controllers/UIWindow.h"
#include "ui/driver/ScriptDriver.h"
#include "ui/graphics/UIScreen.h"
#include "ui/overlays/OverlayHost.h"
#include "ui/window/DisplayHost.h"
#include "ui/window/WindowScript.h"

namespace sf {

int AppHost::run(int argc, const char* const* argv, const Launch& launch)
{
    m_options = AppHostOptions::parse(argc, argv);
    if (auto status = answerCommandLine(argc > 0 && argv[0] ? argv[0] : "schoolfit"))
        return *status;
    UIScreen::mainScreen().setScale(m_options.scale);

    bool display = !m_options.headless && DisplayHost::displayAvailable();
    if (m_options.window && !display) {
        std::fprintf(stderr, "--window needs a display\n");
        return 2;
    }
    bool demo = !display && m_options.scriptPath.empty();
    if (!display && !m_options.headless)
        std::printf("No display is available: running the demo script, output in %s/\n", demoOutputDirectory.c_str());
    // Without a window nothing waits for real time: scripts move the clock themselves.
    if (!display)
        RunLoop::main().useManualClock(true);

    // The demo starts signed out, whatever an earlier run stored.
    if (demo) {
        std::string data = demoOutputDirectory + "/data";
        std::error_code ignored;
        std::filesystem::remove_all(data, ignored);
        setDataDirectory(data);
    }

    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    // What the first frame does not need waits until it is drawn.
    FirstFrameGate::close();
    // Timers still running at the end (a code countdown, say) let go of what their callbacks hold.
    struct DropTimersOnExit {
        ~DropTimersOnExit() { RunLoop::main().reset(); }
    } dropTimers;
    if (launch)
        launch(*window);
    RunLoop::main().runPending();
    // The app may have made another window key; that one is what the person sees.
    UIWindow* shown = UIWindow::keyWindow() ? UIWindow::keyWindow() : window.get();
    // The progress overlay and alerts draw above every screen, unless the app put them there itself.
    const auto& layers = shown->subviews();
    if (std::none_of(layers.begin(), layers.end(), [](const auto& view) { return OverlayHost::isOverlayView(view.get()); }))
        shown->addOverlayView(OverlayHost::makeOverlayView(shown->bounds()));

    if (!display)
        return runHeadless(*shown, demo);

    DisplayHost host(shown->sharedView(), m_options.scaleGiven ? m_options.scale : 0);
    std::string error;
    if (!host.open(error)) {
        std::fprintf(stderr, "cannot open a window: %s\n", error.c_str());
        return 2;
    }
    if (m_options.scriptPath.empty())
        return host.run();
    return runInWindow(*shown, host);
}

int AppHost::runInWindow(UIWindow& window, DisplayHost& host)
{
    std::vector<std::string> lines;
    std::ifstream file;
    if (m_options.scriptPath != "-") {
        file.open(m_options.scriptPath, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read the script %s\n", m_options.scriptPath.c_str());
            return 2;
        }
    }
    std::istream& input = m_options.scriptPath == "-" ? std::cin : file;
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    ScriptDriver driver(window.sharedView(), host.scale());
    // The window's own frames are what is shown; a second drawing of each would only slow them.
    driver.setRedrawCheck(false);
    auto script = std::make_shared<WindowScript>(driver, host, std::move(lines));
    script->start();
    int status = host.run();
    return script->status() != 0 ? script->status() : status;
}

std::optional<int> AppHost::answerCommandLine(const char* program) const
{
    std::string name = std::filesystem::path(program).filename().string();
    if (!m_options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), m_options.error.c_str());
        return 2;
    }
    if (!m_options.appArguments.empty()) {
        const std::string& first = m_options.appArguments.front();
        bool option = first.size() > 1 && first[0] == '-';
        std::fprintf(stderr, "%s: %s %s (see --help)\n", name.c_str(), option ? "unknown option" : "unexpected argument",
            first.c_str());
        return 2;
    }
    if (m_options.help) {
        std::printf("Usage: %s [options]\n\n%s", name.c_str(), AppHostOptions::usage().c_str());
        if (!appUsage.empty())
            std::printf("\n%s", appUsage.c_str());
        return 0;
    }
    if (m_options.version) {
        std::printf("%s %s\n", name.c_str(), version.empty() ? "(unknown version)" : version.c_str());
        return 0;
    }
    return std::nullopt;
}

int AppHost::runHeadless(UIWindow& window, bool demo)
{
    ScriptDriver driver(window.sharedView(), m_options.scale);
    ScriptDriver::Result result;
    if (demo) {
        driver.setOutputDirectory(demoOutputDirectory);
        result = driver.runScript(demoScript);
    } else if (m_options.scriptPath == "-") {
        result = driver.runStream(std::cin);
    } else {
        std::ifstream file(m_options.scriptPath, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "cannot read the script %s\n", m_options.scriptPath.c_str());
            return 2;
        }
        result = driver.runStream(file);
    }
    if (!result.ok) {
        std::fprintf(stderr, "script failed at %s\n", result.message.c_str());
        return 1;
    }
    return 0;
}

} // namespace sf

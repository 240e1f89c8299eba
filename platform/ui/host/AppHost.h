#pragma once

#include <functional>
#include <string>

#include "ui/host/AppHostOptions.h"

namespace sf {

class UIWindow;

// Runs an app: makes its window and hands it to the app's launch function. The window that
// ends up key gets the alert and progress overlay on top (unless the app added one) and is
// either shown in a desktop window (when a display is there and --headless is not given) or
// driven by a script on the manual clock. Without a display and without a script the app's
// demo script runs on a fresh data directory, writing its output below demoOutputDirectory.
class AppHost {
public:
    using Launch = std::function<void(UIWindow&)>;

    // Played when there is no display and no script was given.
    std::string demoScript;
    // Where the demo script's relative output paths land.
    std::string demoOutputDirectory { "schoolfit-screens" };

    // Returns the process exit status: 0 when the window closed or the script ran through,
    // 1 when a script command failed, 2 for a bad command line or an unreadable script.
    int run(int argc, const char* const* argv, const Launch& launch);
    int run(int argc, char** argv, const Launch& launch) { return run(argc, const_cast<const char* const*>(argv), launch); }

    const AppHostOptions& options() const { return m_options; }

private:
    int runHeadless(UIWindow& window, bool demo);

    AppHostOptions m_options;
};

} // namespace sf

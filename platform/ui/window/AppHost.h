#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ui/window/AppHostOptions.h"

namespace sf {

class DisplayHost;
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
    // Printed by --version.
    std::string version;
    // The options the app took before the host saw the command line, printed by --help
    // below the host's own. Whatever the host is left with that it does not know is an error.
    std::string appUsage;

    // Returns the process exit status: 0 when the window closed, the script ran through or
    // --help or --version answered; 1 when a script command failed; 2 for a bad command line
    // or an unreadable script.
    int run(int argc, const char* const* argv, const Launch& launch);
    int run(int argc, char** argv, const Launch& launch) { return run(argc, const_cast<const char* const*>(argv), launch); }

    const AppHostOptions& options() const { return m_options; }

private:
    // Answers --help, --version and unknown arguments; nothing when the app should start.
    std::optional<int> answerCommandLine(const char* program) const;
    int runHeadless(UIWindow& window, bool demo);
    // Plays the --script in the opened window on the real clock.
    int runInWindow(UIWindow& window, DisplayHost& host);

    AppHostOptions m_options;
};

} // namespace sf

#pragma once

#include <string>
#include <vector>

#include "ui/graphics/Geometry.h"

namespace sf {

// The host's own command-line options. Everything else is left, in order, for the app.
//   --scale N       pixels per point (default: the window's fitting scale; 2 headless)
//   --headless      no window: run a script on the manual clock
//   --script FILE   the script to run ("-" reads standard input); implies --headless
//   --window        the script drives the real window on the real clock instead
//   --help, -h      print the options and stop
//   --version       print the version and stop
// Options with a value also take it as --name=value.
struct AppHostOptions {
    CGFloat scale { 2 };
    // False when the window may pick the scale that fits the display.
    bool scaleGiven { false };
    bool headless { false };
    bool window { false };
    bool help { false };
    bool version { false };
    std::string scriptPath;
    std::vector<std::string> appArguments;
    // Empty when the command line was usable.
    std::string error;

    static AppHostOptions parse(int argc, const char* const* argv);
    // The host's options for --help, one a line.
    static std::string usage();
};

} // namespace sf

/*
 * Turns the command line into AppHostOptions in one pass: host flags set fields, --scale and
 * --script consume the next argument, and anything else is kept in order for the app. A bad value
 * stops parsing at once with error set, so later arguments are not read.
 */
#include "ui/host/AppHostOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sf {

namespace {

// Past this the surfaces get huge for no visible gain.
constexpr double kMaxScale = 4;

} // namespace

AppHostOptions AppHostOptions::parse(int argc, const char* const* argv)
{
    AppHostOptions options;
    bool headlessGiven = false;
    for (int i = 1; i < argc; ++i) {
        // A null entry counts as empty and is passed on to the app as an empty argument.
        std::string_view argument = argv[i] ? argv[i] : "";
        bool hasValue = i + 1 < argc && argv[i + 1];
        if (argument == "--headless") {
            options.headless = true;
            headlessGiven = true;
        } else if (argument == "--window") {
            options.window = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--scale") {
            std::string_view value = hasValue ? argv[++i] : "";
            double scale = 0;
            auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), scale);
            // Rejects trailing text such as 2x, nan, inf, 0 and anything above 4; 4 itself passes.
            if (value.empty() || status != std::errc() || end != value.data() + value.size() || !std::isfinite(scale)
                || scale <= 0 || scale > kMaxScale) {
                options.error = "--scale needs a number above 0 and at most 4";
                return options;
            }
            options.scale = scale;
            options.scaleGiven = true;
        } else if (argument == "--script") {
            // A lone - passes as an ordinary non-empty name.
            if (!hasValue || std::string_view(argv[i + 1]).empty()) {
                options.error = "--script needs a file name, or - for standard input";
                return options;
            }
            options.scriptPath = argv[++i];
            // Turns on headless without marking it given, so --window can still override it
            // without an error.
            options.headless = true;
        } else {
            options.appArguments.emplace_back(argument);
        }
    }
    // --window wins: headless ends false even when the conflict error is set.
    if (options.window) {
        if (headlessGiven)
            options.error = "--window and --headless exclude each other";
        options.headless = false;
    }
    return options;
}

std::string AppHostOptions::usage()
{
    // The ranges here repeat the checks in parse.
    return "  --scale N                 pixels per point, above 0 and at most 4 (default 2)\n"
           "  --headless                no window: run a script on a clock only the script moves\n"
           "  --script FILE             run a driver script (- reads standard input); implies --headless\n"
           "  --window                  run the script in the window on the real clock (wait waits real seconds)\n"
           "  --help, -h                print these options and exit\n"
           "  --version                 print the version and exit\n"
           "Without a display and without a script the demo script runs.\n";
}

} // namespace sf

/*
 * Reads argv into AppHostOptions in one pass. The first bad value stops parsing with error set.
 * Unknown arguments are kept in order for the app, and a final check settles --window against
 * --headless.
 */
#include "ui/window/AppHostOptions.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace sf {

namespace {

// Past this the surfaces get huge for no visible gain.
constexpr double kMaxScale = 4;

} // namespace

AppHostOptions AppHostOptions::parse(int argc, const char* const* argv)
{
    AppHostOptions options;
    // An explicit --headless is tracked apart from options.headless, because --script sets
    // headless too and only the explicit flag conflicts with --window.
    bool headlessGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i] ? argv[i] : "";
        // --name=value reads as --name value.
        std::optional<std::string_view> attached;
        // Only --scale and --script are split at '='; any other --name=value text stays whole and
        // lands in appArguments.
        if (std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            std::string_view name = argument.substr(0, equals);
            if (name == "--scale" || name == "--script") {
                attached = argument.substr(equals + 1);
                argument = name;
            }
        }
        // The value is the attached part, or else the next argument when it exists and is not
        // null; takeValue advances i past the next argument it consumes.
        bool hasValue = attached || (i + 1 < argc && argv[i + 1]);
        auto takeValue = [&]() -> std::string_view { return attached ? *attached : std::string_view(argv[++i]); };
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
            std::string_view value = hasValue ? takeValue() : "";
            double scale = 0;
            auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), scale);
            // from_chars must use the whole text: "2x" stops early and fails. "0", "-1", "4.5" and
            // "inf" fail the bounds or finiteness checks, while "1.5" is accepted.
            if (value.empty() || status != std::errc() || end != value.data() + value.size() || !std::isfinite(scale)
                || scale <= 0 || scale > kMaxScale) {
                options.error = "--scale needs a number above 0 and at most 4";
                return options;
            }
            options.scale = scale;
            options.scaleGiven = true;
        } else if (argument == "--script") {
            std::string_view value = hasValue ? takeValue() : "";
            if (value.empty()) {
                options.error = "--script needs a file name, or - for standard input";
                return options;
            }
            options.scriptPath = value;
            // A script implies headless unless --window later reverses it.
            options.headless = true;
        } else {
            options.appArguments.emplace_back(argument);
        }
    }
    // --window clears headless even when --script set it. Only an explicit --headless alongside it
    // is an error, and headless is still cleared in that case.
    if (options.window) {
        if (headlessGiven)
            options.error = "--window and --headless exclude each other";
        options.headless = false;
    }
    return options;
}

std::string AppHostOptions::usage()
{
    return "  --scale N                 pixels per point, above 0 and at most 4 (default: in a window the\n"
           "                            largest of 2, 1.95, 1.9, ... that fits the display; headless 2)\n"
           "  --headless                no window: run a script on a clock only the script moves\n"
           "  --script FILE             run a driver script (- reads standard input); implies --headless\n"
           "  --window                  run the script in the window on the real clock (wait waits real seconds)\n"
           "  --help, -h                print these options and exit\n"
           "  --version                 print the version and exit\n"
           "Every option also takes its value as --name=value.\n"
           "Without a display and without a script the demo script runs.\n";
}

} // namespace sf

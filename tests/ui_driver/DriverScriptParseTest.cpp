/*
 * Tests the driver's two text front ends: parseScriptLine, which turns one script line into a
 * ScriptCommand, and AppHostOptions::parse, which takes the host's own options out of argv.
 * parseScriptLine has three outcomes. A command comes back with an empty error; a blank or comment
 * line gives no command and an empty error; a malformed line gives no command and a message.
 * AppHostOptions passes the options it does not take to the app in their original order.
 */
#include <gtest/gtest.h>

#include "ui/driver/ScriptCommand.h"
#include "ui/window/AppHostOptions.h"

using namespace sf;
using Kind = ScriptCommand::Kind;

namespace {

// Holds one expected parse. Fields a command does not use stay zero or empty, and each case
// compares all of them.
struct GoodLine {
    const char* line;
    Kind kind;
    const char* text;
    CGPoint point;
    CGVector delta;
    double seconds;
};

} // namespace

TEST(DriverScriptParse, ReadsEveryCommandWithItsArguments)
{
    // Leading and trailing spaces and the carriage return are trimmed, while inner spaces stay.
    // For hold, the last word is the seconds and the words before it are the text. Scroll and
    // wheel take four numbers: the point, then the delta.
    const GoodLine cases[] = {
        { "tap 登录", Kind::Tap, "登录", {}, {}, 0 },
        { "  tap  Save changes  \r", Kind::Tap, "Save changes", {}, {}, 0 },
        { "tap-at 10 20.5", Kind::TapAt, "", { 10, 20.5 }, {}, 0 },
        { "hold Delete me 1.5", Kind::Hold, "Delete me", {}, {}, 1.5 },
        { "type hello world", Kind::Type, "hello world", {}, {}, 0 },
        { "swipe-left Row 3", Kind::SwipeLeft, "Row 3", {}, {}, 0 },
        { "scroll 100 400 0 -250", Kind::Scroll, "", { 100, 400 }, { 0, -250 }, 0 },
        { "wheel 180 300 0 120", Kind::Wheel, "", { 180, 300 }, { 0, 120 }, 0 },
        { "key BackSpace", Kind::Key, "BackSpace", {}, {}, 0 },
        { "key ctrl+v", Kind::Key, "ctrl+v", {}, {}, 0 },
        { "wait 0.25", Kind::Wait, "", {}, {}, 0.25 },
        { "settle", Kind::Settle, "", {}, {}, 0 },
        { "screenshot shots/login.png", Kind::Screenshot, "shots/login.png", {}, {}, 0 },
        { "dump tree.json", Kind::Dump, "tree.json", {}, {}, 0 },
        { "defaults defaults.json", Kind::Defaults, "defaults.json", {}, {}, 0 },
        { "post ExitLogin", Kind::Post, "ExitLogin", {}, {}, 0 },
        { "press-alert 知道了", Kind::PressAlert, "知道了", {}, {}, 0 },
        { "quit", Kind::Quit, "", {}, {}, 0 },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        std::string error;
        auto command = parseScriptLine(entry.line, error);
        ASSERT_TRUE(command.has_value()) << error;
        EXPECT_EQ(command->kind, entry.kind);
        EXPECT_EQ(command->text, entry.text);
        EXPECT_EQ(command->point, entry.point);
        EXPECT_EQ(command->delta, entry.delta);
        EXPECT_DOUBLE_EQ(command->seconds, entry.seconds);
        EXPECT_TRUE(error.empty());
    }
}

TEST(DriverScriptParse, SkipsBlankAndCommentLines)
{
    for (const char* line : { "", "   ", "\r", "# tap nothing", "   # indented comment" }) {
        std::string error;
        EXPECT_FALSE(parseScriptLine(line, error).has_value()) << line;
        // A skipped line gives no command and no error; the error is how a caller tells it from a
        // malformed line.
        EXPECT_TRUE(error.empty()) << line;
    }
}

TEST(DriverScriptParse, RejectsMalformedLines)
{
    // Numbers must be finite and within range, seconds must be non-negative and bounded, and key
    // names must match a known key exactly as written. Commands that take no argument refuse one.
    const char* cases[] = {
        "click OK", // unknown command
        "tap", // missing text
        "tap-at 10", // too few numbers
        "tap-at 10 y", // not a number
        "tap-at 10 20 30", // too many
        "tap-at nan 5", // not finite
        "tap-at 1e300 5", // absurdly far
        "scroll 1 2 3", // too few
        "wheel 1 2 3", // too few
        "key", // missing name
        "key F13", // no such key
        "key left", // names are as written
        "wait", // missing seconds
        "wait -1", // negative
        "wait 1e9", // would spin timers for ages
        "wait 1 2", // extra words
        "hold 2", // no text
        "hold OK soon", // seconds not a number
        "settle now", // takes no argument
        "quit please",
        "screenshot",
    };
    for (const char* line : cases) {
        std::string error;
        EXPECT_FALSE(parseScriptLine(line, error).has_value()) << line;
        EXPECT_FALSE(error.empty()) << line;
    }
}

TEST(DriverScriptParse, SurvivesBinaryGarbage)
{
    // Stray bytes and an embedded NUL must make parsing fail without crashing. A line holding a
    // single NUL likewise gives no command.
    std::string garbage = "tap-at \xff\xfe 1";
    garbage.push_back('\0');
    garbage += "\x01\x02";
    std::string error;
    EXPECT_FALSE(parseScriptLine(garbage, error).has_value());
    EXPECT_FALSE(parseScriptLine(std::string(1, '\0'), error).has_value());
}

TEST(DriverHostOptions, TakesItsOwnOptionsAndLeavesTheRest)
{
    // --scale 1 and --headless belong to the host. --service and --data-dir, with their values,
    // pass through to appArguments in order.
    const char* argv[] = { "schoolfit", "--service", "http://127.0.0.1:9", "--scale", "1", "--data-dir", "d", "--headless" };
    auto options = AppHostOptions::parse(8, argv);
    EXPECT_TRUE(options.error.empty());
    EXPECT_DOUBLE_EQ(options.scale, 1);
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.scriptPath.empty());
    EXPECT_EQ(options.appArguments, (std::vector<std::string> { "--service", "http://127.0.0.1:9", "--data-dir", "d" }));
}

TEST(DriverHostOptions, ScriptImpliesHeadlessAndDefaultsHold)
{
    const char* argv[] = { "schoolfit", "--script", "-" };
    // "-" is kept as the script path exactly as given. With no --scale the scale is 2, and a
    // script turns headless on.
    auto options = AppHostOptions::parse(3, argv);
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.scriptPath, "-");
    EXPECT_TRUE(options.headless);
    EXPECT_DOUBLE_EQ(options.scale, 2);
}

TEST(DriverHostOptions, WindowMakesTheScriptDriveTheWindow)
{
    // --window given with a script overrides the headless mode a script would otherwise imply.
    const char* argv[] = { "schoolfit", "--script", "run.txt", "--window" };
    auto options = AppHostOptions::parse(4, argv);
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.scriptPath, "run.txt");
    EXPECT_TRUE(options.window);
    EXPECT_FALSE(options.headless);
}

TEST(DriverHostOptions, ValuesMayBeAttachedWithAnEqualsSign)
{
    // The equals form works for the host's options, and scaleGiven is set when --scale appears.
    const char* argv[] = { "schoolfit", "--scale=1.5", "--script=run.txt", "--service=http://127.0.0.1:9/" };
    auto options = AppHostOptions::parse(4, argv);
    EXPECT_TRUE(options.error.empty()) << options.error;
    EXPECT_DOUBLE_EQ(options.scale, 1.5);
    EXPECT_TRUE(options.scaleGiven);
    EXPECT_EQ(options.scriptPath, "run.txt");
    // An option the host does not take keeps its "=value" in one argument.
    EXPECT_EQ(options.appArguments, (std::vector<std::string> { "--service=http://127.0.0.1:9/" }));
}

TEST(DriverHostOptions, RejectsBadValues)
{
    // Each case breaks one rule. There is a missing or empty value, a scale that is not a positive
    // finite number or is too large, trailing characters after the number, or --window combined
    // with --headless.
    const std::vector<std::vector<const char*>> cases = {
        { "app", "--scale" },
        { "app", "--scale", "zero" },
        { "app", "--scale", "0" },
        { "app", "--scale", "-2" },
        { "app", "--scale", "inf" },
        { "app", "--scale", "99" },
        { "app", "--script" },
        { "app", "--script", "" },
        { "app", "--window", "--headless" },
        { "app", "--scale=" },
        { "app", "--scale=0" },
        { "app", "--scale=1.5x" },
        { "app", "--script=" },
    };
    for (const auto& argv : cases) {
        auto options = AppHostOptions::parse(static_cast<int>(argv.size()), argv.data());
        // argv.back() names the failing case in the message.
        EXPECT_FALSE(options.error.empty()) << argv.back();
    }
}

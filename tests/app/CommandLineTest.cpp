/*
 * Checks the app's command-line handling by running the built binary through a shell in the test's
 * data folder, with both display variables emptied. Each run captures the exit status, standard
 * output and standard error, writing the two texts to files that are then read back. Each test
 * checks those texts and the status. The presence of the screens folder is taken as the sign that
 * the app went on to start instead of stopping at its arguments.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "CommonProject/Src/Helper/Settings.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the app binary with arguments in this test's folder, without a display.
class CommandLine : public AppTest {
protected:
    struct Outcome {
        int status { -1 };
        std::string out;
        std::string err;
    };

    // The shell's status is decoded with WIFEXITED and WEXITSTATUS, and a run ended by a signal
    // reports -1, which no test expects. Each run overwrites out.txt and err.txt, so a second call
    // replaces the first call's texts.
    Outcome run(const std::string& arguments)
    {
        std::string command = "cd '" + dataDir() + "' && DISPLAY= WAYLAND_DISPLAY= '" + SCHOOLFIT_APP_PATH + "' "
            + arguments + " > out.txt 2> err.txt";
        int raw = std::system(command.c_str());
        Outcome outcome;
        outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        outcome.out = read("out.txt");
        outcome.err = read("err.txt");
        return outcome;
    }

    // Reads a file from the data folder whole; a file that cannot be opened gives an empty string.
    std::string read(const std::string& name) const
    {
        std::ifstream in(dataDir() + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Without a display the app would run its demo into this folder.
    bool appStarted() const { return std::filesystem::exists(dataDir() + "/schoolfit-screens"); }
};

} // namespace

TEST_F(CommandLine, HelpListsEveryOptionAndExits)
{
    auto outcome = run("--help");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_FALSE(appStarted());
    for (const char* option : { "--scale", "--headless", "--script", "--help", "--version", "--service", "--data-dir",
             "--digest-key", "--analytics-key", "--keychain-service", "--client-version", "--demo-phone",
             "--demo-code", "--contact-qq", "SCHOOLFIT_SERVICE", "SCHOOLFIT_DIGEST_KEY", "--tile-address",
             "--geocoder-address", "--location LAT,LON", "SCHOOLFIT_LOCATION" })
        EXPECT_NE(outcome.out.find(option), std::string::npos) << option << "\n"
                                                               << outcome.out;
    // Keys are never printed, not even their built-in values.
    Settings defaults;
    // Of the built-in values, only the service address is expected in the help text; both keys
    // must be absent.
    EXPECT_EQ(outcome.out.find(defaults.digestKey), std::string::npos);
    EXPECT_EQ(outcome.out.find(defaults.analyticsKey), std::string::npos);
    EXPECT_NE(outcome.out.find(defaults.service), std::string::npos);

    // The short form must print exactly the same text as the long one.
    EXPECT_EQ(run("-h").out, outcome.out);
}

TEST_F(CommandLine, VersionPrintsTheVersionAndExits)
{
    auto outcome = run("--version");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "schoolfit 1.0.0\n");
    EXPECT_FALSE(appStarted());
}

TEST_F(CommandLine, UnknownOrIncompleteArgumentsAreNamedUsageErrors)
{
    // Each case pairs the arguments with a phrase the error text must contain; for --scale 0 only
    // the option name is required.
    struct Case {
        const char* arguments;
        const char* named;
    };
    const Case cases[] = {
        { "--bogus", "unknown option --bogus" },
        { "--headless --frobnicate=1", "unknown option --frobnicate=1" },
        { "stray", "unexpected argument stray" },
        { "--service", "--service needs a value" },
        { "--scale 0", "--scale" },
        { "--location 95,0", "--location needs LAT,LON" },
        { "--location=north", "--location needs LAT,LON" },
        // A usage error wins over --help: the person sees what was wrong.
        { "--help --bogus", "unknown option --bogus" },
    };
    for (const auto& c : cases) {
        auto outcome = run(c.arguments);
        // Every usage error exits with 2, writes nothing to standard output and leaves no screens
        // folder behind. For example, the 95 in --location lies outside the ±90 range of a
        // latitude.
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << c.arguments << ": " << outcome.err;
        EXPECT_TRUE(outcome.out.empty()) << c.arguments << ": " << outcome.out;
        EXPECT_FALSE(appStarted()) << c.arguments;
    }
}

/*
 * Starts the app. Settings are read from the command line, then the data directory and an optional
 * device position are set. The arguments the settings did not take are passed on to the app host.
 * The host also gets the version, the usage text and a demo script built from the settings, and it
 * runs the app delegate's launch once it has a window. A bad option or a malformed location ends
 * the process with status 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommonProject/Src/Helper/Settings.h"
#include "app/AppDelegate.h"
#include "foundation/DataDirectory.h"
#include "foundation/LocationManager.h"
#include "ui/window/AppHost.h"

namespace {

// Signs in with the demo account and walks through the screens without a display, one
// screenshot each.
std::string demoScript(const Settings& settings)
{
    return "settle\n"
           "screenshot 01-login.png\n"
           "tap 请输入手机号码\n"
           "type "
        + settings.demoPhone + "\n"
                               "tap 请输入验证码\n"
                               "type "
        + settings.demoCode + "\n"
                              "tap 登 录\n"
                              "settle\nwait 1\nsettle\n"
                              "screenshot 02-growth.png\n"
                              "tap 训练计划\n"
                              "settle\nwait 1\nsettle\n"
                              "screenshot 03-training.png\n"
                              "tap 平板支撑\n"
                              "settle\nwait 1\nsettle\n"
                              "screenshot 04-result-entry.png\n"
                              "tap return\n"
                              "settle\nwait 1\n"
                              "tap 我的\n"
                              "settle\nwait 1\nsettle\n"
                              "screenshot 05-me.png\n"
                              "quit\n";
}

} // namespace

int main(int argc, char** argv)
{
    auto& settings = Settings::current();
    std::string error;
    // Returns the arguments it did not consume; when an option is bad it sets error instead.
    std::vector<std::string> rest = settings.load(argc, argv, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "schoolfit: %s (see --help)\n", error.c_str());
        return 2;
    }
    sf::setDataDirectory(settings.dataDir);
    // An empty location means no position; only a non-empty value that fails to parse is an error.
    auto position = sf::LocationCoordinate::parse(settings.location);
    if (!settings.location.empty() && !position) {
        std::fprintf(stderr, "schoolfit: --location needs LAT,LON in degrees (see --help)\n");
        return 2;
    }
    sf::LocationManager::setDevicePosition(position);

    // argv[0] stays first so the host sees a normal argument list. The c_str pointers stay valid
    // while rest lives, which is until main returns.
    std::vector<const char*> hostArgs { argv[0] };
    for (const auto& arg : rest)
        hostArgs.push_back(arg.c_str());

    sf::AppHost host;
    host.version = SCHOOLFIT_VERSION;
    host.appUsage = Settings::usage();
    host.demoScript = demoScript(settings);
    return host.run(static_cast<int>(hostArgs.size()), hostArgs.data(), [](sf::UIWindow&) {
        AppDelegate::shared()->didFinishLaunchingWithOptions(sf::Value());
    });
}

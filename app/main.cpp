#include <cstdio>
#include <vector>

#include "CommonProject/Src/Helper/Settings.h"
#include "app/AppDelegate.h"
#include "foundation/DataDirectory.h"
#include "ui/host/AppHost.h"

namespace {

// Walks through the screens without a display, one screenshot each.
const char* const kDemoScript = R"(settle
screenshot 01-start.png
post LOGINSUCESS
settle
screenshot 02-growth.png
tap 训练计划
screenshot 03-training.png
tap 我的
screenshot 04-me.png
post ExitLogin
screenshot 05-login.png
quit
)";

} // namespace

int main(int argc, char** argv)
{
    auto& settings = Settings::current();
    std::vector<std::string> rest = settings.load(argc, argv);
    sf::setDataDirectory(settings.dataDir);

    std::vector<const char*> hostArgs { argv[0] };
    for (const auto& arg : rest)
        hostArgs.push_back(arg.c_str());

    sf::AppHost host;
    host.demoScript = kDemoScript;
    return host.run(static_cast<int>(hostArgs.size()), hostArgs.data(), [](sf::UIWindow&) {
        AppDelegate::shared()->didFinishLaunchingWithOptions(sf::Value());
    });
}

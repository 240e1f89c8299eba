#include "CommonProject/Src/Helper/StorageFailureAlert.h"

#include <atomic>
#include <string>
#include <system_error>

#include "foundation/DataDirectory.h"
#include "foundation/RunLoop.h"
#include "ui/overlays/AlertCenter.h"

namespace storage_failure_alert {

namespace {

// A full disk fails every save: the user hears of it once, not at every tap.
std::atomic<bool> g_failing { false };

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

void install()
{
    g_failing = false;
    sf::setWriteObserver([](const std::string& path, int error) {
        if (error == 0) {
            g_failing = false;
            return;
        }
        if (g_failing.exchange(true))
            return;
        std::string message = "无法保存到文件夹 " + folderOf(path) + "：" + std::error_code(error, std::generic_category()).message();
        // Saves may happen off the main thread; alerts belong to it.
        sf::RunLoop::main().post([message = std::move(message)] {
            sf::AlertCenter::shared().present({ sf::AlertRecord::Style::Alert, "温馨提示", message, { "知道了" }, nullptr });
        });
    });
}

} // namespace storage_failure_alert

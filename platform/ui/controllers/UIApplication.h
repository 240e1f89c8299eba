#pragma once

#include <memory>

namespace sf {

class UIWindow;

enum class UIStatusBarStyle { Default = 0,
    LightContent = 1 };

// Process-wide application state the screens share: the status bar's style and the key window.
// The key window is held weakly; whoever made it owns it.
class UIApplication {
public:
    static UIApplication& sharedApplication();

    UIStatusBarStyle statusBarStyle() const { return m_statusBarStyle; }
    void setStatusBarStyle(UIStatusBarStyle style);
    bool isStatusBarHidden() const { return m_statusBarHidden; }
    void setStatusBarHidden(bool hidden);

    UIWindow* keyWindow() const;
    std::shared_ptr<UIWindow> keyWindowPtr() const { return m_keyWindow.lock(); }
    // Called by UIWindow::makeKeyAndVisible.
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);

    // Back to the launch state (between tests).
    void reset();

private:
    UIApplication() = default;
    void statusBarChanged();

    UIStatusBarStyle m_statusBarStyle { UIStatusBarStyle::Default };
    bool m_statusBarHidden { false };
    std::weak_ptr<UIWindow> m_keyWindow;
};

} // namespace sf

/*
 * Keeps the process-wide status bar style, its hidden flag and a weak link to the key window. A
 * real change to either status bar setting reaches the key window, if it still lives, through
 * statusBarChanged. reset puts all three back to their launch values.
 */
#include "ui/controllers/UIApplication.h"

#include "ui/controllers/UIWindow.h"

namespace sf {

UIApplication& UIApplication::sharedApplication()
{
    static UIApplication application;
    return application;
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style)
{
    // Setting the value it already has sends no notice to the window.
    if (m_statusBarStyle == style)
        return;
    m_statusBarStyle = style;
    statusBarChanged();
}

void UIApplication::setStatusBarHidden(bool hidden)
{
    if (m_statusBarHidden == hidden)
        return;
    m_statusBarHidden = hidden;
    statusBarChanged();
}

UIWindow* UIApplication::keyWindow() const
{
    return m_keyWindow.lock().get();
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window)
{
    m_keyWindow = window;
}

void UIApplication::reset()
{
    m_statusBarStyle = UIStatusBarStyle::Default;
    m_statusBarHidden = false;
    m_keyWindow.reset();
}

void UIApplication::statusBarChanged()
{
    if (auto window = m_keyWindow.lock())
        window->statusBarSettingsChanged();
}

} // namespace sf

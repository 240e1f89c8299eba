/*
 * Keeps a process-wide stack of alerts. present pushes an alert and records a copy without its
 * callback in the history. pressButton pops the topmost alert and runs its callback. Listeners
 * hear of each push and pop; reset empties both the stack and the history without telling them.
 */
#include "ui/AlertCenter.h"

#include <algorithm>

namespace sf {

AlertCenter& AlertCenter::shared()
{
    static AlertCenter center;
    return center;
}

void AlertCenter::present(AlertRecord alert)
{
    m_history.push_back({ alert.style, alert.title, alert.message, alert.buttons, nullptr });
    m_alerts.push_back(std::move(alert));
    if (m_onChange)
        m_onChange();
}

bool AlertCenter::pressButton(int index)
{
    if (m_alerts.empty())
        return false;
    // The alert is removed and listeners told before its callback runs, so an alert the callback
    // presents lands on a stack that no longer holds this one.
    AlertRecord alert = std::move(m_alerts.back());
    m_alerts.pop_back();
    if (m_onChange)
        m_onChange();
    // An index out of range still dismisses the alert, only without the callback.
    if (alert.onButton && index >= 0 && index < static_cast<int>(alert.buttons.size()))
        alert.onButton(index);
    return true;
}

bool AlertCenter::pressButton(const std::string& title)
{
    if (m_alerts.empty())
        return false;
    const auto& buttons = m_alerts.back().buttons;
    auto it = std::find(buttons.begin(), buttons.end(), title);
    if (it == buttons.end())
        return false;
    return pressButton(static_cast<int>(it - buttons.begin()));
}

void AlertCenter::reset()
{
    m_alerts.clear();
    m_history.clear();
}

} // namespace sf

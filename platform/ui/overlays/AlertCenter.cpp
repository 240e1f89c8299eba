/*
 * Keeps a stack of alerts in the shared instance. present() pushes an alert and records a copy in
 * history. Each press pops the newest alert before running its callback, and the change handler is
 * called in between so the overlay redraws.
 */
#include "ui/overlays/AlertCenter.h"

#include <algorithm>

namespace sf {

AlertCenter& AlertCenter::shared()
{
    static AlertCenter center;
    return center;
}

void AlertCenter::present(AlertRecord alert)
{
    // The history copy leaves onButton empty, so history holds no callback or its captures.
    m_history.push_back({ alert.style, alert.title, alert.message, alert.buttons, nullptr, alert.cancelIndex });
    m_alerts.push_back(std::move(alert));
    if (m_onChange)
        m_onChange();
}

bool AlertCenter::pressButton(int index)
{
    if (m_alerts.empty())
        return false;
    // The alert is popped before the callback runs, so any alert the callback presents ends up
    // newest. An index outside the buttons still closes the alert and returns true.
    AlertRecord alert = std::move(m_alerts.back());
    m_alerts.pop_back();
    if (m_onChange)
        m_onChange();
    if (alert.onButton && index >= 0 && index < static_cast<int>(alert.buttons.size()))
        alert.onButton(index);
    return true;
}

bool AlertCenter::pressButton(const std::string& title)
{
    if (m_alerts.empty())
        return false;
    const auto& buttons = m_alerts.back().buttons;
    // With duplicate titles, the first match wins.
    auto it = std::find(buttons.begin(), buttons.end(), title);
    if (it == buttons.end())
        return false;
    return pressButton(static_cast<int>(it - buttons.begin()));
}

bool AlertCenter::pressDefaultButton()
{
    if (m_alerts.empty() || m_alerts.back().buttons.empty())
        return false;
    return pressButton(static_cast<int>(m_alerts.back().buttons.size()) - 1);
}

bool AlertCenter::pressCancelButton()
{
    if (m_alerts.empty())
        return false;
    const AlertRecord& alert = m_alerts.back();
    if (alert.cancelIndex >= 0)
        return pressButton(alert.cancelIndex);
    // Without a marked cancel index, only a lone button counts.
    return alert.buttons.size() == 1 && pressButton(0);
}

void AlertCenter::reset()
{
    // Clears without calling the change handler.
    m_alerts.clear();
    m_history.clear();
}

} // namespace sf

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sf {

// Alerts and action sheets on screen, newest last. The window layer draws the newest and
// routes a tap on one of its buttons to pressButton(); scripts and tests may press too.
struct AlertRecord {
    enum class Style { Alert,
        ActionSheet };
    Style style { Style::Alert };
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int buttonIndex)> onButton;
    // The button Escape presses; -1 when none is marked (a lone button then counts as it).
    int cancelIndex { -1 };
};

class AlertCenter {
public:
    static AlertCenter& shared();

    void present(AlertRecord alert);
    const std::vector<AlertRecord>& alerts() const { return m_alerts; }
    bool hasAlert() const { return !m_alerts.empty(); }
    const AlertRecord* top() const { return m_alerts.empty() ? nullptr : &m_alerts.back(); }
    // Closes the newest alert, then reports the button to its owner. False when there is none.
    bool pressButton(int index);
    bool pressButton(const std::string& title);
    // The keys a keyboard offers the newest alert: Return its default (last) button, Escape its
    // cancel button. False when the alert has no such button.
    bool pressDefaultButton();
    bool pressCancelButton();
    // Every alert shown since the last clear, for tests and the view dump.
    const std::vector<AlertRecord>& history() const { return m_history; }

    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void reset();

private:
    std::vector<AlertRecord> m_alerts;
    std::vector<AlertRecord> m_history;
    std::function<void()> m_onChange;
};

} // namespace sf

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sf {

class UIAlertView;

// Hears which button closed an alert view. Held weakly.
class UIAlertViewDelegate {
public:
    virtual ~UIAlertViewDelegate() = default;
    virtual void clickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) { }
};

// A modal alert with a title, a message and buttons, shown through sf::AlertCenter. The cancel
// button, when there is one, has index 0 and the other buttons follow in order. A shown alert
// keeps itself alive until one of its buttons closes it. Make it with std::make_shared.
class UIAlertView : public std::enable_shared_from_this<UIAlertView> {
public:
    UIAlertView(std::string title, std::string message, const std::shared_ptr<UIAlertViewDelegate>& delegate,
        const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles = {});

    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    const std::string& message() const { return m_message; }
    void setMessage(std::string message) { m_message = std::move(message); }
    std::shared_ptr<UIAlertViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIAlertViewDelegate>& delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Adds a button after the others and returns its index.
    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return static_cast<int>(m_buttons.size()); }
    std::string buttonTitleAtIndex(int index) const;
    // -1 when the alert has no cancel button.
    int cancelButtonIndex() const { return m_cancelIndex; }

    void show();
    bool isVisible() const { return m_visible; }

private:
    std::string m_title;
    std::string m_message;
    std::weak_ptr<UIAlertViewDelegate> m_delegate;
    std::vector<std::string> m_buttons;
    int m_cancelIndex { -1 };
    int m_tag { 0 };
    bool m_visible { false };
};

} // namespace sf

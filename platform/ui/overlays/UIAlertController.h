#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sf {

enum class UIAlertControllerStyle { ActionSheet,
    Alert };
enum class UIAlertActionStyle { Default,
    Cancel,
    Destructive };

struct UIAlertAction {
    std::string title;
    UIAlertActionStyle style { UIAlertActionStyle::Default };
    std::function<void(const UIAlertAction&)> handler;
};

// An alert or action sheet made of actions with handlers, shown through sf::AlertCenter. A sheet
// lists its cancel action last, whatever the order it was added in. A shown controller keeps
// itself alive until an action closes it. Make it with std::make_shared.
class UIAlertController : public std::enable_shared_from_this<UIAlertController> {
public:
    UIAlertController(std::string title, std::string message, UIAlertControllerStyle style)
        : m_title(std::move(title))
        , m_message(std::move(message))
        , m_style(style)
    {
    }

    static std::shared_ptr<UIAlertController> alertControllerWithTitle(std::string title, std::string message,
        UIAlertControllerStyle style)
    {
        return std::make_shared<UIAlertController>(std::move(title), std::move(message), style);
    }

    const std::string& title() const { return m_title; }
    const std::string& message() const { return m_message; }
    UIAlertControllerStyle preferredStyle() const { return m_style; }
    void addAction(UIAlertAction action) { m_actions.push_back(std::move(action)); }
    const std::vector<UIAlertAction>& actions() const { return m_actions; }

    // The actions in the order they are shown.
    std::vector<const UIAlertAction*> displayedActions() const;
    void show();

private:
    std::string m_title;
    std::string m_message;
    UIAlertControllerStyle m_style;
    std::vector<UIAlertAction> m_actions;
};

} // namespace sf

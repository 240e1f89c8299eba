#pragma once

#include <memory>
#include <string>
#include <vector>

namespace sf {

class UIActionSheet;
class UIView;

// Hears which button closed an action sheet. Held weakly.
class UIActionSheetDelegate {
public:
    virtual ~UIActionSheetDelegate() = default;
    virtual void clickedButtonAtIndex(UIActionSheet& actionSheet, int buttonIndex) { }
};

// A sheet of buttons rising from the bottom of the window, shown through sf::AlertCenter.
// Indexes: the destructive button first, then the other buttons, the cancel button last.
// A shown sheet keeps itself alive until a button closes it. Make it with std::make_shared.
class UIActionSheet : public std::enable_shared_from_this<UIActionSheet> {
public:
    UIActionSheet(std::string title, const std::shared_ptr<UIActionSheetDelegate>& delegate,
        const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});

    const std::string& title() const { return m_title; }
    std::shared_ptr<UIActionSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<UIActionSheetDelegate>& delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int numberOfButtons() const { return static_cast<int>(m_buttons.size()); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }

    // The sheet covers the window of the view; the view only names where it is shown.
    void showInView(UIView& view);
    bool isVisible() const { return m_visible; }

private:
    std::string m_title;
    std::weak_ptr<UIActionSheetDelegate> m_delegate;
    std::vector<std::string> m_buttons;
    int m_cancelIndex { -1 };
    int m_destructiveIndex { -1 };
    int m_tag { 0 };
    bool m_visible { false };
};

} // namespace sf

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/UIBarButtonItem.h"

namespace sf {

class UIView;

// What a navigation bar shows for one screen: its title (or a title view), the bar button
// items on either side and whether the back button is hidden. The bar showing it listens.
class UINavigationItem {
public:
    UINavigationItem() = default;
    explicit UINavigationItem(std::string title)
        : m_title(std::move(title))
    {
    }
    UINavigationItem(const UINavigationItem&) = delete;
    UINavigationItem& operator=(const UINavigationItem&) = delete;

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    // Shown in place of the title text when set.
    const std::shared_ptr<UIView>& titleView() const { return m_titleView; }
    void setTitleView(std::shared_ptr<UIView> view);

    const UIBarButtonItemPtr& leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(UIBarButtonItemPtr item);
    const UIBarButtonItemPtr& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(UIBarButtonItemPtr item);
    // The item shown as the back button of the screen pushed above this one; its title only.
    const UIBarButtonItemPtr& backBarButtonItem() const { return m_back; }
    void setBackBarButtonItem(UIBarButtonItemPtr item);
    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    void changed();

    std::string m_title;
    std::shared_ptr<UIView> m_titleView;
    UIBarButtonItemPtr m_left;
    UIBarButtonItemPtr m_right;
    UIBarButtonItemPtr m_back;
    bool m_hidesBackButton { false };
    std::function<void()> m_onChange;
};

using UINavigationItemPtr = std::shared_ptr<UINavigationItem>;

} // namespace sf

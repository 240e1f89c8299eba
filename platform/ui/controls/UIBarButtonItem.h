#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/graphics/UIColor.h"
#include "ui/images/UIImage.h"
#include "ui/text/UIFont.h"
#include "ui/view/TargetAction.h"

namespace sf {

class UIView;

// Title attributes that bars and bar items take: unset members keep the bar's default.
struct UITextAttributes {
    std::optional<UIColor> foregroundColor;
    std::optional<UIFont> font;
    bool operator==(const UITextAttributes&) const = default;
};

enum class UIBarButtonItemStyle { Plain,
    Bordered,
    Done };

// A button of a navigation bar: a title, an image or a custom view, sending its action to a
// weakly held target when tapped. The bar that shows the item listens for changes.
class UIBarButtonItem : public std::enable_shared_from_this<UIBarButtonItem> {
public:
    UIBarButtonItem() = default;
    UIBarButtonItem(const UIBarButtonItem&) = delete;
    UIBarButtonItem& operator=(const UIBarButtonItem&) = delete;

    static std::shared_ptr<UIBarButtonItem> withTitle(const std::string& title, UIBarButtonItemStyle style = UIBarButtonItemStyle::Plain);
    static std::shared_ptr<UIBarButtonItem> withImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style = UIBarButtonItemStyle::Plain);
    // The view is shown as it is and handles its own touches.
    static std::shared_ptr<UIBarButtonItem> withCustomView(std::shared_ptr<UIView> view);

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIView>& customView() const { return m_customView; }
    void setCustomView(std::shared_ptr<UIView> view);
    UIBarButtonItemStyle style() const { return m_style; }
    void setStyle(UIBarButtonItemStyle style);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Overrides the bar's tint for this item.
    std::optional<UIColor> tintColor() const { return m_tintColor; }
    void setTintColor(std::optional<UIColor> color);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // action: void (T::*)() or void (T::*)(UIBarButtonItem*); the target is held weakly.
    template <typename T, typename Method>
    void setTarget(T* target, Method action)
    {
        m_actions = {};
        m_actions.add(target, action);
    }
    template <typename T, typename Method>
    void setTarget(const std::shared_ptr<T>& target, Method action) { setTarget(target.get(), action); }
    void setAction(std::function<void(UIBarButtonItem&)> action)
    {
        m_actions = {};
        m_actions.add(std::move(action));
    }
    bool hasAction() const { return !m_actions.empty(); }
    // What a tap on the item does; nothing while disabled.
    void performAction();

    // One listener: the bar showing the item rebuilds its view.
    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    void changed();

    std::string m_title;
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIView> m_customView;
    UIBarButtonItemStyle m_style { UIBarButtonItemStyle::Plain };
    bool m_enabled { true };
    std::optional<UIColor> m_tintColor;
    int m_tag { 0 };
    TargetActionList<UIBarButtonItem> m_actions;
    std::function<void()> m_onChange;
};

using UIBarButtonItemPtr = std::shared_ptr<UIBarButtonItem>;

} // namespace sf

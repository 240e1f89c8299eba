#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/UIBarButtonItem.h"
#include "ui/controls/UIControl.h"
#include "ui/images/UIImage.h"

namespace sf {

// One tab of a tab bar: title, image, optional selected image and title attributes per
// control state (normal and selected). The tab bar showing it listens for changes.
class UITabBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(std::string title, std::shared_ptr<UIImage> image, int tag = 0);
    UITabBarItem(const UITabBarItem&) = delete;
    UITabBarItem& operator=(const UITabBarItem&) = delete;

    const std::string& title() const { return m_title; }
    void setTitle(const std::string& title);
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    // Without one the selected tab shows image() tinted with the bar's tint colour.
    const std::shared_ptr<UIImage>& selectedImage() const { return m_selectedImage; }
    void setSelectedImage(std::shared_ptr<UIImage> image);
    const std::string& badgeValue() const { return m_badgeValue; }
    void setBadgeValue(const std::string& value);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // state: UIControlStateNormal or UIControlStateSelected.
    void setTitleTextAttributes(const UITextAttributes& attributes, unsigned state);
    const UITextAttributes& titleTextAttributes(unsigned state) const;

    void setChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }

private:
    void changed();

    std::string m_title;
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIImage> m_selectedImage;
    std::string m_badgeValue;
    int m_tag { 0 };
    UITextAttributes m_normalAttributes;
    UITextAttributes m_selectedAttributes;
    std::function<void()> m_onChange;
};

using UITabBarItemPtr = std::shared_ptr<UITabBarItem>;

} // namespace sf

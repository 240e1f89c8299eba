/*
 * Stores a tab's title, images, badge and per-state title attributes. Each setter compares the new
 * value with the stored one and calls the change handler only on a real change, so a tab bar
 * listening through setChangeHandler is not redrawn for an assignment that changes nothing.
 */
#include "ui/controllers/UITabBarItem.h"

namespace sf {

UITabBarItem::UITabBarItem(std::string title, std::shared_ptr<UIImage> image, int tag)
    : m_title(std::move(title))
    , m_image(std::move(image))
    , m_tag(tag)
{
}

void UITabBarItem::setTitle(const std::string& title)
{
    if (m_title == title)
        return;
    m_title = title;
    changed();
}

void UITabBarItem::setImage(std::shared_ptr<UIImage> image)
{
    if (m_image == image)
        return;
    m_image = std::move(image);
    changed();
}

void UITabBarItem::setSelectedImage(std::shared_ptr<UIImage> image)
{
    if (m_selectedImage == image)
        return;
    m_selectedImage = std::move(image);
    changed();
}

void UITabBarItem::setBadgeValue(const std::string& value)
{
    if (m_badgeValue == value)
        return;
    m_badgeValue = value;
    changed();
}

void UITabBarItem::setTitleTextAttributes(const UITextAttributes& attributes, unsigned state)
{
    // Any state with the selected bit set uses the selected slot. Every other state, including
    // combinations without that bit, shares the normal slot.
    auto& slot = (state & UIControlStateSelected) ? m_selectedAttributes : m_normalAttributes;
    if (slot == attributes)
        return;
    slot = attributes;
    changed();
}

const UITextAttributes& UITabBarItem::titleTextAttributes(unsigned state) const
{
    return (state & UIControlStateSelected) ? m_selectedAttributes : m_normalAttributes;
}

void UITabBarItem::changed()
{
    if (m_onChange)
        m_onChange();
}

} // namespace sf

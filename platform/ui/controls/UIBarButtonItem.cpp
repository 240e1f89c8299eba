/*
 * Builds bar items from a title, an image or a custom view, and lets the showing bar follow them
 * through one change handler. Every setter compares before storing, so the handler runs only for
 * real changes. performAction sends the item's target-action list unless the item is disabled.
 */
#include "ui/controls/UIBarButtonItem.h"

#include "ui/view/UIView.h"

namespace sf {

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withTitle(const std::string& title, UIBarButtonItemStyle style)
{
    auto item = std::make_shared<UIBarButtonItem>();
    item->m_title = title;
    item->m_style = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withImage(std::shared_ptr<UIImage> image, UIBarButtonItemStyle style)
{
    auto item = std::make_shared<UIBarButtonItem>();
    item->m_image = std::move(image);
    item->m_style = style;
    return item;
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::withCustomView(std::shared_ptr<UIView> view)
{
    auto item = std::make_shared<UIBarButtonItem>();
    item->m_customView = std::move(view);
    return item;
}

void UIBarButtonItem::setTitle(const std::string& title)
{
    // Setting the same title again does not fire the change handler.
    if (m_title == title)
        return;
    m_title = title;
    changed();
}

void UIBarButtonItem::setImage(std::shared_ptr<UIImage> image)
{
    // Compares the image pointers, not the images' contents.
    if (m_image == image)
        return;
    m_image = std::move(image);
    changed();
}

void UIBarButtonItem::setCustomView(std::shared_ptr<UIView> view)
{
    if (m_customView == view)
        return;
    m_customView = std::move(view);
    changed();
}

void UIBarButtonItem::setStyle(UIBarButtonItemStyle style)
{
    if (m_style == style)
        return;
    m_style = style;
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed();
}

void UIBarButtonItem::setTintColor(std::optional<UIColor> color)
{
    // Two unset colours compare equal, so clearing an unset tint is a no-op.
    if (m_tintColor == color)
        return;
    m_tintColor = color;
    changed();
}

void UIBarButtonItem::performAction()
{
    if (!m_enabled)
        return;
    // The action may drop the last reference to this item (a screen closing itself).
    auto keepAlive = weak_from_this().lock();
    m_actions.send(*this, ~0u);
}

void UIBarButtonItem::changed()
{
    // With no handler set, changes go unnoticed.
    if (m_onChange)
        m_onChange();
}

} // namespace sf

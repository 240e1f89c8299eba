/*
 * Each setter returns early when the new value equals the stored one; otherwise it stores the
 * value and calls changed(), so the listening bar rebuilds only on a real change.
 */
#include "ui/controllers/UINavigationItem.h"

#include "ui/view/UIView.h"

namespace sf {

void UINavigationItem::setTitle(const std::string& title)
{
    if (m_title == title)
        return;
    m_title = title;
    changed();
}

void UINavigationItem::setTitleView(std::shared_ptr<UIView> view)
{
    // Views and bar button items are compared by pointer, so setting the same object again stays
    // silent even if its contents were edited.
    if (m_titleView == view)
        return;
    m_titleView = std::move(view);
    changed();
}

void UINavigationItem::setLeftBarButtonItem(UIBarButtonItemPtr item)
{
    if (m_left == item)
        return;
    m_left = std::move(item);
    changed();
}

void UINavigationItem::setRightBarButtonItem(UIBarButtonItemPtr item)
{
    if (m_right == item)
        return;
    m_right = std::move(item);
    changed();
}

void UINavigationItem::setBackBarButtonItem(UIBarButtonItemPtr item)
{
    if (m_back == item)
        return;
    m_back = std::move(item);
    changed();
}

void UINavigationItem::setHidesBackButton(bool hides)
{
    if (m_hidesBackButton == hides)
        return;
    m_hidesBackButton = hides;
    changed();
}

void UINavigationItem::changed()
{
    // With no handler set, changes are only stored.
    if (m_onChange)
        m_onChange();
}

} // namespace sf

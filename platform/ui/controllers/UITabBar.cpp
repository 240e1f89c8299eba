/*
 * Builds and draws a row of tab items. setItems makes an image view and a label for each item and
 * links each item's change handler back to refreshItems. refreshItems restyles every item for the
 * selected index and lays the items out in equal-width slots. The bar takes the touches itself: it
 * remembers the slot under the first touch on touch-down and reports it through onSelect only if
 * the finger lifts in that same slot.
 */
#include "ui/controllers/UITabBar.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"

namespace sf {

namespace {

constexpr CGFloat imageSide = 30;
constexpr CGFloat titleHeight = 14;
// The default title colour and image tint for items that are not selected.
const UIColor unselectedGray = UIColor::colorWithWhite(0.57);

} // namespace

UITabBar::UITabBar()
    : UITabBar(CGRect { 0, 0, 375, height })
{
}

UITabBar::UITabBar(const CGRect& frame)
    : UIView(frame)
{
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleTopMargin);
    // The shared appearance is read only here, so changes made to it later do not reach bars that
    // already exist.
    const auto& look = appearance();
    m_barTintColor = look.barTintColor;
    if (look.tintColor)
        setTintColor(look.tintColor);
}

UITabBar::~UITabBar()
{
    // Items can outlive the bar, so their change handlers are cleared here.
    for (auto& item : m_items)
        item->setChangeHandler({});
}

UITabBarAppearance& UITabBar::appearance()
{
    // A function-local static: one instance shared by all bars, made on first use.
    static UITabBarAppearance shared;
    return shared;
}

void UITabBar::setItems(std::vector<UITabBarItemPtr> items)
{
    // The old items are detached first, so an item dropped from the bar no longer triggers a
    // refresh.
    for (auto& item : m_items)
        item->setChangeHandler({});
    for (auto& views : m_views)
        views.container->removeFromSuperview();
    m_views.clear();
    m_items = std::move(items);
    // Null entries are dropped so that m_items and m_views stay index-aligned.
    std::erase_if(m_items, [](const auto& item) { return !item; });

    // The handler holds the bar weakly, so an item does not keep the bar alive, and after the bar
    // is gone the lock fails and nothing runs.
    auto weakSelf = weakFrom(this);
    for (auto& item : m_items) {
        item->setChangeHandler([weakSelf] {
            if (auto bar = weakSelf.lock())
                bar->refreshItems();
        });
        ItemViews views;
        // The bar itself takes the touches; the item views only draw.
        views.container = std::make_shared<UIView>();
        views.container->setUserInteractionEnabled(false);
        views.image = std::make_shared<UIImageView>();
        views.image->setContentMode(UIViewContentMode::Center);
        views.title = std::make_shared<UILabel>();
        views.title->setTextAlignment(NSTextAlignment::Center);
        views.container->addSubview(views.image);
        views.container->addSubview(views.title);
        addSubview(views.container);
        m_views.push_back(std::move(views));
    }
    // An index still in range is kept, and -1 stays -1. Otherwise the first item is selected, or
    // -1 when there are no items. For example, index 3 with two new items becomes 0.
    if (m_selected >= static_cast<int>(m_items.size()))
        m_selected = m_items.empty() ? -1 : 0;
    refreshItems();
}

UITabBarItem* UITabBar::selectedItem() const
{
    return m_selected >= 0 && m_selected < static_cast<int>(m_items.size()) ? m_items[m_selected].get() : nullptr;
}

void UITabBar::setSelectedIndex(int index)
{
    // -1 is accepted and means no selection. Out-of-range indices and the current index are
    // ignored, so nothing is restyled.
    if (index < -1 || index >= static_cast<int>(m_items.size()) || index == m_selected)
        return;
    m_selected = index;
    refreshItems();
}

void UITabBar::setBarTintColor(std::optional<UIColor> color)
{
    if (m_barTintColor == color)
        return;
    m_barTintColor = color;
    setNeedsDisplay();
}

void UITabBar::setTranslucent(bool translucent)
{
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    setNeedsDisplay();
}

void UITabBar::setSelectedTintColor(const UIColor& color)
{
    // The tint is set before the refresh because styleItem reads tintColor() for the selected
    // item.
    setTintColor(color);
    refreshItems();
}

void UITabBar::refreshItems()
{
    for (std::size_t i = 0; i < m_items.size(); ++i)
        styleItem(i);
    // Layout is forced at once so the item frames match the new items right away.
    setNeedsLayout();
    layoutIfNeeded();
}

void UITabBar::styleItem(std::size_t index)
{
    const auto& item = *m_items[index];
    auto& views = m_views[index];
    const bool selected = static_cast<int>(index) == m_selected;
    const unsigned state = selected ? UIControlStateSelected : UIControlStateNormal;
    const auto& attributes = item.titleTextAttributes(state);
    // This colour fills in when the attributes give no foreground colour, and it always tints the
    // image.
    const UIColor defaultColor = selected ? tintColor() : unselectedGray;
    views.title->setText(item.title());
    views.title->setFont(attributes.font.value_or(UIFont::systemFontOfSize(10)));
    views.title->setTextColor(attributes.foregroundColor.value_or(defaultColor));

    // Artwork that keeps its own colours is shown as is; the rest is tinted by state.
    auto image = selected && item.selectedImage() ? item.selectedImage() : item.image();
    // Automatic images become templates so the state tint applies to them.
    if (image && image->renderingMode() == UIImageRenderingMode::Automatic)
        image = image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
    views.image->setImage(image);
    views.image->setTintColor(defaultColor);
}

CGRect UITabBar::frameForItem(std::size_t index) const
{
    if (m_items.empty() || index >= m_items.size())
        return {};
    // The bar is split into equal slots. For example, 375 points wide with 5 items gives slots of
    // 75, and item 2 starts at x 150.
    const CGFloat width = bounds().size.width / static_cast<CGFloat>(m_items.size());
    return { width * static_cast<CGFloat>(index), 0, width, height };
}

UILabel* UITabBar::titleLabelForItem(std::size_t index) const
{
    return index < m_views.size() ? m_views[index].title.get() : nullptr;
}

UIImageView* UITabBar::imageViewForItem(std::size_t index) const
{
    return index < m_views.size() ? m_views[index].image.get() : nullptr;
}

void UITabBar::layoutSubviews()
{
    for (std::size_t i = 0; i < m_views.size(); ++i) {
        const CGRect slot = frameForItem(i);
        auto& views = m_views[i];
        views.container->setFrame(slot);
        views.image->setFrame({ (slot.size.width - imageSide) / 2, 4, imageSide, imageSide });
        // The title sits near the bottom of the slot: 49 − 14 − 2 puts it at y 33.
        views.title->setFrame({ 0, height - titleHeight - 2, slot.size.width, titleHeight });
    }
}

void UITabBar::drawRect(CGContext& context, const CGRect& rect)
{
    UIColor fill = m_barTintColor.value_or(UIColor::colorWithWhite(0.97));
    if (m_translucent)
        fill = fill.colorWithAlphaComponent(fill.alpha() * 0.92);
    context.setFillColor(fill);
    context.fillRect(bounds());
    context.setFillColor(UIColor::colorWithWhite(0, 0.3));
    // A half-point dark line along the top edge.
    context.fillRect({ 0, 0, bounds().size.width, 0.5 });
}

int UITabBar::indexAt(CGPoint point) const
{
    if (!bounds().contains(point))
        return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (frameForItem(i).contains(point))
            return static_cast<int>(i);
    return -1;
}

void UITabBar::touchesBegan(const UITouchSet& touches, UIEvent* event)
{
    // Only the first touch is tracked.
    m_touchedIndex = touches.empty() ? -1 : indexAt(touches.front()->locationInView(this));
}

// Movement is ignored; the choice is made when the finger lifts.
void UITabBar::touchesMoved(const UITouchSet& touches, UIEvent* event)
{
}

void UITabBar::touchesEnded(const UITouchSet& touches, UIEvent* event)
{
    const int began = m_touchedIndex;
    // The remembered index is cleared before the checks, so the next touch starts fresh.
    m_touchedIndex = -1;
    if (touches.empty() || began < 0)
        return;
    // A tab is chosen when the finger lifts on the item it went down on.
    if (indexAt(touches.front()->locationInView(this)) == began && onSelect)
        onSelect(began);
}

void UITabBar::touchesCancelled(const UITouchSet& touches, UIEvent* event)
{
    // A cancelled touch drops the pending tap.
    m_touchedIndex = -1;
}

} // namespace sf

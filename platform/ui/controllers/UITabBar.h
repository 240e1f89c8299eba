#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controllers/UITabBarItem.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/view/UIView.h"

namespace sf {

// The look every tab bar starts with; set once, read by bars made later.
struct UITabBarAppearance {
    std::optional<UIColor> barTintColor;
    std::optional<UIColor> tintColor;
};

// The 49-point bar of tabs at the bottom of a tab bar controller. Each item shows its image
// over its title; the selected item's image is tinted with the bar's tint colour and titles
// take the item's attributes for their state (system font 10 by default). A tap on an item
// reports its index to onSelect.
class UITabBar : public UIView {
public:
    static constexpr CGFloat height = 49;

    UITabBar();
    explicit UITabBar(const CGRect& frame);
    ~UITabBar() override;

    static UITabBarAppearance& appearance();

    const std::vector<UITabBarItemPtr>& items() const { return m_items; }
    void setItems(std::vector<UITabBarItemPtr> items);
    UITabBarItem* selectedItem() const;
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }

    std::optional<UIColor> barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<UIColor> color);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    // The colour of the selected item; the view's tint when unset.
    UIColor selectedTint() const { return tintColor(); }
    void setSelectedTintColor(const UIColor& color);

    std::function<void(int index)> onSelect;

    // Where each item sits, and the views showing it.
    CGRect frameForItem(std::size_t index) const;
    UILabel* titleLabelForItem(std::size_t index) const;
    UIImageView* imageViewForItem(std::size_t index) const;

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    void touchesBegan(const UITouchSet& touches, UIEvent* event) override;
    void touchesMoved(const UITouchSet& touches, UIEvent* event) override;
    void touchesEnded(const UITouchSet& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchSet& touches, UIEvent* event) override;
    std::string className() const override { return "UITabBar"; }

    // Re-reads the items after one of them changed.
    void refreshItems();

private:
    struct ItemViews {
        std::shared_ptr<UIView> container;
        std::shared_ptr<UIImageView> image;
        std::shared_ptr<UILabel> title;
    };

    int indexAt(CGPoint point) const;
    void styleItem(std::size_t index);

    std::vector<UITabBarItemPtr> m_items;
    std::vector<ItemViews> m_views;
    int m_selected { -1 };
    int m_touchedIndex { -1 };
    std::optional<UIColor> m_barTintColor;
    bool m_translucent { true };
};

} // namespace sf

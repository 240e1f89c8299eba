#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/controllers/UINavigationItem.h"
#include "ui/controls/UIBarButtonItem.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/view/UIView.h"

namespace sf {

enum class UIBarMetrics { Default,
    Compact };

// The look every navigation bar starts with; set once at launch, read by bars made later.
struct UINavigationBarAppearance {
    std::optional<UIColor> barTintColor;
    std::optional<UIColor> tintColor;
    std::shared_ptr<UIImage> backgroundImage;
    // An empty image removes the hairline under the bar; none keeps the default line.
    std::optional<std::shared_ptr<UIImage>> shadowImage;
    std::shared_ptr<UIImage> backIndicatorImage;
    std::shared_ptr<UIImage> backIndicatorTransitionMaskImage;
    UITextAttributes titleTextAttributes;
    bool translucent { true };
};

// The bar at the top of a navigation controller: 64 points including the 20-point status bar
// area. Shows the top navigation item's title and bar button items and, when there is an item
// below it, a back button with the back-indicator image. Taps on the back button go to onBack.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat height = 64;
    static constexpr CGFloat statusBarHeight = 20;

    UINavigationBar();
    explicit UINavigationBar(const CGRect& frame);
    ~UINavigationBar() override;

    static UINavigationBarAppearance& appearance();

    std::optional<UIColor> barTintColor() const { return m_barTintColor; }
    void setBarTintColor(std::optional<UIColor> color);
    std::shared_ptr<UIImage> backgroundImageForBarMetrics(UIBarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics metrics);
    const std::optional<std::shared_ptr<UIImage>>& shadowImage() const { return m_shadowImage; }
    void setShadowImage(std::optional<std::shared_ptr<UIImage>> image);
    const std::shared_ptr<UIImage>& backIndicatorImage() const { return m_backIndicatorImage; }
    void setBackIndicatorImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& backIndicatorTransitionMaskImage() const { return m_backIndicatorMask; }
    void setBackIndicatorTransitionMaskImage(std::shared_ptr<UIImage> image) { m_backIndicatorMask = std::move(image); }
    const UITextAttributes& titleTextAttributes() const { return m_titleAttributes; }
    void setTitleTextAttributes(const UITextAttributes& attributes);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);

    // The stack of items, bottom first; the navigation controller keeps it in step with its screens.
    const std::vector<UINavigationItemPtr>& items() const { return m_items; }
    void setItems(std::vector<UINavigationItemPtr> items);
    UINavigationItem* topItem() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    UINavigationItem* backItem() const { return m_items.size() < 2 ? nullptr : m_items[m_items.size() - 2].get(); }

    std::function<void()> onBack;

    // The views showing the top item, for layout checks; null when absent.
    UILabel* titleLabel() const { return m_titleLabel.get(); }
    UIView* titleView() const { return m_titleView.get(); }
    UIView* leftView() const { return m_leftView.get(); }
    UIView* rightView() const { return m_rightView.get(); }
    UIButton* backButton() const { return m_backButton.get(); }

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UINavigationBar"; }
    std::string contentDescription() const override;

private:
    void applyAppearance();
    void rebuild();
    void detachItems();
    std::shared_ptr<UIView> viewForItem(const UIBarButtonItemPtr& item);

    std::optional<UIColor> m_barTintColor;
    std::shared_ptr<UIImage> m_backgroundImage;
    std::optional<std::shared_ptr<UIImage>> m_shadowImage;
    std::shared_ptr<UIImage> m_backIndicatorImage;
    std::shared_ptr<UIImage> m_backIndicatorMask;
    UITextAttributes m_titleAttributes;
    bool m_translucent { true };

    std::vector<UINavigationItemPtr> m_items;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIView> m_titleView;
    std::shared_ptr<UIView> m_leftView;
    std::shared_ptr<UIView> m_rightView;
    std::shared_ptr<UIButton> m_backButton;
};

} // namespace sf

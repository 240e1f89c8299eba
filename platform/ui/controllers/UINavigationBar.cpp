/*
 * Draws a navigation bar and fills it from its stack of items. A new bar copies the shared
 * appearance once; later setters change only this bar, either by redrawing it or, for the title
 * attributes and back image, by rebuilding its subviews. setItems hooks the top item's change
 * handler. rebuild throws away the old title, left, right and back views, makes new ones from the
 * top item and lays them out at once. layoutSubviews places them in the 44-point row at the bottom
 * of the bar, and drawRect paints the background and the line or shadow image beneath it.
 */
#include "ui/controllers/UINavigationBar.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"

namespace sf {

namespace {

// The row for the title and items: the lower 44 points of the bar, below the status area.
constexpr CGFloat contentHeight = 44;
constexpr CGFloat sideMargin = 8;
constexpr CGFloat minimumItemWidth = 30;

// Bar artwork is drawn in the bar's tint unless it asks to keep its own colours.
std::shared_ptr<UIImage> barImage(const std::shared_ptr<UIImage>& image)
{
    // Images given an explicit rendering mode keep it; only Automatic ones become templates.
    if (!image || image->renderingMode() != UIImageRenderingMode::Automatic)
        return image;
    return image->imageWithRenderingMode(UIImageRenderingMode::AlwaysTemplate);
}

std::shared_ptr<UIButton> makeBarButton(const std::string& title, const std::shared_ptr<UIImage>& image)
{
    auto button = UIButton::buttonWithType(UIButtonType::System);
    button->titleLabel().setFont(UIFont::systemFontOfSize(17));
    if (!title.empty())
        button->setTitle(title, UIControlStateNormal);
    if (image)
        button->setImage(barImage(image), UIControlStateNormal);
    // Sized to its content, then widened to at least 30 points and given the row's full height, so
    // a 12-point glyph still gets a 30-point frame.
    CGSize size = button->sizeThatFits({});
    button->setFrame({ 0, 0, std::max(size.width, minimumItemWidth), contentHeight });
    return button;
}

} // namespace

UINavigationBar::UINavigationBar()
    : UINavigationBar(CGRect { 0, 0, 375, height })
{
}

UINavigationBar::UINavigationBar(const CGRect& frame)
    : UIView(frame)
{
    // The flexible width lets the bar follow its superview's width.
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth);
    // The appearance is read only here, so a later change to appearance() affects only bars made
    // after it.
    applyAppearance();
}

UINavigationBar::~UINavigationBar()
{
    // Clears the top item's change handler so the item no longer calls back into this bar.
    detachItems();
}

UINavigationBarAppearance& UINavigationBar::appearance()
{
    static UINavigationBarAppearance shared;
    return shared;
}

void UINavigationBar::applyAppearance()
{
    const auto& look = appearance();
    m_barTintColor = look.barTintColor;
    if (look.tintColor)
        setTintColor(look.tintColor);
    m_backgroundImage = look.backgroundImage;
    m_shadowImage = look.shadowImage;
    m_backIndicatorImage = look.backIndicatorImage;
    m_backIndicatorMask = look.backIndicatorTransitionMaskImage;
    m_titleAttributes = look.titleTextAttributes;
    m_translucent = look.translucent;
}

void UINavigationBar::setBarTintColor(std::optional<UIColor> color)
{
    if (m_barTintColor == color)
        return;
    m_barTintColor = color;
    setNeedsDisplay();
}

std::shared_ptr<UIImage> UINavigationBar::backgroundImageForBarMetrics(UIBarMetrics metrics) const
{
    // Only Default metrics carry an image; Compact reads as none, and setBackgroundImage ignores
    // it.
    return metrics == UIBarMetrics::Default ? m_backgroundImage : nullptr;
}

void UINavigationBar::setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics metrics)
{
    if (metrics != UIBarMetrics::Default || m_backgroundImage == image)
        return;
    m_backgroundImage = std::move(image);
    setNeedsDisplay();
}

void UINavigationBar::setShadowImage(std::optional<std::shared_ptr<UIImage>> image)
{
    if (m_shadowImage == image)
        return;
    m_shadowImage = std::move(image);
    setNeedsDisplay();
}

void UINavigationBar::setBackIndicatorImage(std::shared_ptr<UIImage> image)
{
    if (m_backIndicatorImage == image)
        return;
    m_backIndicatorImage = std::move(image);
    // The back indicator and title attributes live in the views rebuild makes, so these setters
    // rebuild rather than just redraw.
    rebuild();
}

void UINavigationBar::setTitleTextAttributes(const UITextAttributes& attributes)
{
    if (m_titleAttributes == attributes)
        return;
    m_titleAttributes = attributes;
    rebuild();
}

void UINavigationBar::setTranslucent(bool translucent)
{
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    setNeedsDisplay();
}

void UINavigationBar::setItems(std::vector<UINavigationItemPtr> items)
{
    // The old top item loses its handler before the stack is replaced. Only the top item gets one,
    // so edits to lower items do not rebuild the bar.
    detachItems();
    m_items = std::move(items);
    auto weakSelf = weakFrom(this);
    if (auto* top = topItem()) {
        // The bar is held weakly, so an item that outlives its bar calls nothing.
        top->setChangeHandler([weakSelf] {
            if (auto bar = weakSelf.lock())
                bar->rebuild();
        });
    }
    rebuild();
}

void UINavigationBar::detachItems()
{
    if (auto* top = topItem())
        top->setChangeHandler({});
}

std::shared_ptr<UIView> UINavigationBar::viewForItem(const UIBarButtonItemPtr& item)
{
    if (!item)
        return nullptr;
    auto weakSelf = weakFrom(this);
    // Each bar button item shown also rebuilds the bar when it changes; every rebuild sets the
    // handler again.
    item->setChangeHandler([weakSelf] {
        if (auto bar = weakSelf.lock())
            bar->rebuild();
    });
    // A custom view is shown as it is, without the button's enabling, tint or action.
    if (item->customView())
        return item->customView();
    auto button = makeBarButton(item->title(), item->image());
    button->setEnabled(item->isEnabled());
    if (item->tintColor())
        button->setTintColor(item->tintColor());
    std::weak_ptr<UIBarButtonItem> weakItem = item;
    // The button holds its item weakly, so it cannot keep the item alive.
    button->addAction([weakItem](UIControl&) {
        if (auto target = weakItem.lock())
            target->performAction();
    },
        UIControlEventTouchUpInside);
    return button;
}

void UINavigationBar::rebuild()
{
    // Only views still inside this bar are removed; a title or custom view that was moved
    // elsewhere stays where it is.
    UIView* shown[] = { m_titleLabel.get(), m_titleView.get(), m_leftView.get(), m_rightView.get(), m_backButton.get() };
    for (UIView* old : shown) {
        if (old && old->superview() == this)
            old->removeFromSuperview();
    }
    m_titleLabel.reset();
    m_titleView.reset();
    m_leftView.reset();
    m_rightView.reset();
    m_backButton.reset();

    auto* top = topItem();
    // With no items the bar shows nothing but still redraws its background.
    if (!top) {
        setNeedsDisplay();
        return;
    }
    if (top->titleView()) {
        m_titleView = top->titleView();
        addSubview(m_titleView);
    } else {
        m_titleLabel = std::make_shared<UILabel>();
        m_titleLabel->setTextAlignment(NSTextAlignment::Center);
        m_titleLabel->setFont(m_titleAttributes.font.value_or(UIFont::boldSystemFontOfSize(17)));
        m_titleLabel->setTextColor(m_titleAttributes.foregroundColor.value_or(UIColor::blackColor()));
        m_titleLabel->setText(top->title());
        addSubview(m_titleLabel);
    }
    // A left item takes the place of the back button. The back button needs an item below the top
    // one and hidesBackButton unset.
    if (top->leftBarButtonItem()) {
        m_leftView = viewForItem(top->leftBarButtonItem());
    } else if (auto* back = backItem(); back && !top->hidesBackButton()) {
        const auto& custom = back->backBarButtonItem();
        // Its title comes from the lower item's backBarButtonItem if there is one, else from the
        // lower item's own title, and it shows the back indicator image.
        m_backButton = makeBarButton(custom ? custom->title() : back->title(), m_backIndicatorImage);
        auto weakSelf = weakFrom(this);
        m_backButton->addAction([weakSelf](UIControl&) {
            auto bar = weakSelf.lock();
            if (bar && bar->onBack)
                bar->onBack();
        },
            UIControlEventTouchUpInside);
        m_leftView = m_backButton;
    }
    if (m_leftView)
        addSubview(m_leftView);
    m_rightView = viewForItem(top->rightBarButtonItem());
    if (m_rightView)
        addSubview(m_rightView);
    setNeedsLayout();
    setNeedsDisplay();
    // Layout runs at once, so the new views have frames before rebuild returns.
    layoutIfNeeded();
}

void UINavigationBar::layoutSubviews()
{
    const CGFloat width = bounds().size.width;
    // The row sits at the bottom: a 64-point bar puts it at y = 20.
    const CGFloat rowTop = bounds().size.height - contentHeight;
    auto centreInRow = [rowTop](UIView& view, CGFloat x) {
        CGSize size = view.frame().size;
        view.setFrame({ x, rowTop + (contentHeight - size.height) / 2, size.width, size.height });
    };
    CGFloat leftEdge = sideMargin;
    CGFloat rightEdge = width - sideMargin;
    if (m_leftView) {
        centreInRow(*m_leftView, sideMargin);
        leftEdge = m_leftView->frame().maxX();
    }
    if (m_rightView) {
        centreInRow(*m_rightView, width - sideMargin - m_rightView->frame().size.width);
        rightEdge = m_rightView->frame().minX();
    }
    // The title stays centred on the bar, as wide as the space left by the wider side.
    const CGFloat side = std::max(leftEdge, width - rightEdge) + sideMargin;
    // Example on a 375-point bar: a 60-point left view ends at 68 and no right view leaves
    // rightEdge at 367. Then side = max(68, 8) + 8 = 76, and the title gets 375 - 152 = 223
    // points, never less than 0.
    const CGFloat available = std::max<CGFloat>(0, width - 2 * side);
    if (m_titleView) {
        // A title view keeps its own width and is not limited to the available space.
        centreInRow(*m_titleView, (width - m_titleView->frame().size.width) / 2);
    } else if (m_titleLabel) {
        // The label is narrowed to the free width but stays centred on the bar, not on the gap
        // between the items.
        CGFloat textWidth = std::min(m_titleLabel->sizeThatFits({}).width, available);
        m_titleLabel->setFrame({ (width - textWidth) / 2, rowTop, textWidth, contentHeight });
    }
}

void UINavigationBar::drawRect(CGContext& context, const CGRect& rect)
{
    const CGRect area = bounds();
    if (m_backgroundImage) {
        // An opaque bar puts its tint (or white) under an image that lets light through.
        if (!m_translucent) {
            context.setFillColor(m_barTintColor.value_or(UIColor::whiteColor()).colorWithAlphaComponent(1));
            context.fillRect(area);
        }
        m_backgroundImage->drawInRect(context, area);
    } else {
        UIColor fill = m_barTintColor.value_or(UIColor::colorWithWhite(0.97));
        // Translucent bars use 92% of the fill's alpha, so a fully opaque tint becomes 0.92.
        if (m_translucent)
            fill = fill.colorWithAlphaComponent(fill.alpha() * 0.92);
        context.setFillColor(fill);
        context.fillRect(area);
    }
    // With no shadow image set, a half-point line at 30% black is drawn. A set image that is null
    // or zero-height draws nothing.
    if (!m_shadowImage) {
        context.setFillColor(UIColor::colorWithWhite(0, 0.3));
        context.fillRect({ 0, area.size.height - 0.5, area.size.width, 0.5 });
    } else if (const auto& shadow = *m_shadowImage; shadow && shadow->size().height > 0) {
        const CGFloat h = shadow->size().height;
        shadow->drawInRect(context, { 0, area.size.height - h, area.size.width, h });
    }
}

std::string UINavigationBar::contentDescription() const
{
    auto* top = topItem();
    // Describes the bar by the top item's title, or empty text when there are no items.
    return top ? top->title() : std::string();
}

} // namespace sf

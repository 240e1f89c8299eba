/*
 * Stores titles, title colours, images and background images in per-state tables and resolves a
 * state through lookup's fallback order. refresh pushes the current state's values into the title
 * label and image view and marks layout and display; it runs on every setter, state change and
 * tint change. layoutSubviews places the image and title side by side inside the content-inset
 * bounds, and drawRect paints only the background image, since the label and image view are
 * subviews.
 */
#include "ui/controls/UIButton.h"

#include <algorithm>
#include <cmath>

#include "ui/graphics/CGContext.h"

namespace sf {

UIButton::UIButton(UIButtonType type)
    : m_type(type)
    , m_titleLabel(std::make_shared<UILabel>())
    , m_imageView(std::make_shared<UIImageView>())
{
    // System buttons get a 15-point font, custom ones 18.
    m_titleLabel->setFont(UIFont::systemFontOfSize(type == UIButtonType::System ? 15 : 18));
    m_titleLabel->setTextAlignment(NSTextAlignment::Center);
    m_titleLabel->setLineBreakMode(NSLineBreakMode::ByTruncatingMiddle);
    // The image view is added first so the label lies above it.
    addSubview(m_imageView);
    addSubview(m_titleLabel);
    refresh();
}

UIButton::UIButton(const CGRect& frame)
    : UIButton(UIButtonType::Custom)
{
    setFrame(frame);
}

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    return std::make_shared<UIButton>(type);
}

template <typename V>
std::optional<V> UIButton::lookup(const std::map<unsigned, V>& table, unsigned state)
{
    // An exact state wins; e.g. Selected|Highlighted with only Normal and Selected set gives
    // Selected's value, and Disabled with only Normal set gives Normal's.
    if (auto it = table.find(state); it != table.end())
        return it->second;
    // Selected-and-highlighted falls back to selected, then to normal.
    if (state & UIControlStateSelected) {
        if (auto it = table.find(UIControlStateSelected); it != table.end())
            return it->second;
    }
    if (auto it = table.find(UIControlStateNormal); it != table.end())
        return it->second;
    return std::nullopt;
}

void UIButton::setTitle(const std::string& title, unsigned state)
{
    // An unchanged title skips the refresh.
    if (auto it = m_titles.find(state); it != m_titles.end() && it->second == title)
        return;
    m_titles[state] = title;
    refresh();
}

std::optional<std::string> UIButton::titleForState(unsigned state) const
{
    return lookup(m_titles, state);
}

void UIButton::setTitleColor(const UIColor& color, unsigned state)
{
    if (auto it = m_titleColors.find(state); it != m_titleColors.end() && it->second == color)
        return;
    m_titleColors[state] = color;
    refresh();
}

UIColor UIButton::titleColorForState(unsigned state) const
{
    if (auto color = lookup(m_titleColors, state))
        return *color;
    // With no colour stored, system buttons use grey at 0.8 alpha when disabled and the tint
    // otherwise.
    if (m_type == UIButtonType::System) {
        if (state & UIControlStateDisabled)
            return UIColor::colorWithWhite(0.53, 0.8);
        return tintColor();
    }
    return UIColor::whiteColor();
}

void UIButton::setImage(std::shared_ptr<UIImage> image, unsigned state)
{
    // A null image is stored as an entry too, so it hides the image in that state instead of
    // falling back to normal.
    m_images[state] = std::move(image);
    refresh();
}

std::shared_ptr<UIImage> UIButton::imageForState(unsigned state) const
{
    return lookup(m_images, state).value_or(nullptr);
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state)
{
    m_backgroundImages[state] = std::move(image);
    refresh();
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(unsigned state) const
{
    return lookup(m_backgroundImages, state).value_or(nullptr);
}

void UIButton::setContentEdgeInsets(const UIEdgeInsets& insets)
{
    if (m_contentInsets == insets)
        return;
    m_contentInsets = insets;
    setNeedsLayout();
}

void UIButton::setTitleEdgeInsets(const UIEdgeInsets& insets)
{
    if (m_titleInsets == insets)
        return;
    m_titleInsets = insets;
    setNeedsLayout();
}

void UIButton::setImageEdgeInsets(const UIEdgeInsets& insets)
{
    if (m_imageInsets == insets)
        return;
    m_imageInsets = insets;
    setNeedsLayout();
}

void UIButton::stateDidChange()
{
    refresh();
}

void UIButton::refresh()
{
    unsigned s = state();
    // With no title the label gets empty text and is hidden.
    m_titleLabel->setText(titleForState(s).value_or(""));
    m_titleLabel->setTextColor(titleColorForState(s));
    m_titleLabel->setHidden(m_titleLabel->text().empty());
    // System buttons fade their content while pressed.
    CGFloat fade = (m_type == UIButtonType::System && isHighlighted()) ? 0.2 : 1;
    m_titleLabel->setAlpha(fade);
    m_imageView->setAlpha(fade);
    m_imageView->setImage(imageForState(s));
    m_imageView->setHidden(!m_imageView->image());
    setNeedsLayout();
    setNeedsDisplay();
}

CGSize UIButton::imageSize() const
{
    return m_imageView->image() ? m_imageView->image()->size() : CGSize {};
}

CGSize UIButton::titleSize() const
{
    return m_titleLabel->text().empty() ? CGSize {} : m_titleLabel->sizeThatFits({});
}

namespace {

// Moves a laid-out rect by its edge insets the way the platform does: the item is centred in
// the inset rect, so a left inset of -w and a right inset of w move it w points left.
CGRect shift(const CGRect& rect, const UIEdgeInsets& insets)
{
    // Top 4 and bottom 0 move the item 2 points down.
    return rect.offsetBy((insets.left - insets.right) / 2, (insets.top - insets.bottom) / 2);
}

// An image larger than the content shrinks to fit it, keeping its shape, rather than being cut off.
CGSize fitted(CGSize image, const CGRect& content)
{
    // Empty or negative sizes pass through unchanged, and callers treat zero width as no image.
    if (image.width <= 0 || image.height <= 0)
        return image;
    // An image 100x50 in a 60x60 content rect scales by min(0.6, 1.2) to 60x30; the clamp keeps
    // small images from growing.
    const CGFloat fit = std::clamp<CGFloat>(std::min(content.size.width / image.width, content.size.height / image.height), 0, 1);
    return { image.width * fit, image.height * fit };
}

} // namespace

CGFloat UIButton::alignedX(const CGRect& content, CGFloat total) const
{
    switch (contentHorizontalAlignment()) {
    case UIControlContentHorizontalAlignment::Left:
        return content.minX();
    case UIControlContentHorizontalAlignment::Right:
        return content.maxX() - total;
    default:
        return content.midX() - total / 2;
    }
}

CGRect UIButton::imageRectForContentRect(const CGRect& content) const
{
    CGSize image = fitted(imageSize(), content);
    if (image.width <= 0)
        return {};
    CGSize title = titleSize();
    // Image and title are aligned as one group, capped at the content width; content 100 wide,
    // image 20, title 50 gives total 70, centred at minX + 15.
    CGFloat total = std::min(content.size.width, image.width + title.width);
    CGFloat x = alignedX(content, total);
    CGFloat y = contentVerticalAlignment() == UIControlContentVerticalAlignment::Top ? content.minY()
        : contentVerticalAlignment() == UIControlContentVerticalAlignment::Bottom    ? content.maxY() - image.height
                                                                                     : content.midY() - image.height / 2;
    return shift({ x, y, image.width, image.height }, m_imageInsets);
}

CGRect UIButton::titleRectForContentRect(const CGRect& content) const
{
    CGSize title = titleSize();
    if (title.width <= 0)
        return {};
    // Beside the image as it is drawn, shrunk or not.
    CGSize image = fitted(imageSize(), content);
    // The title gets what the image leaves, never below zero: content 100, image 20, title 120
    // gives 80.
    CGFloat width = std::max(0.0, std::min(title.width, content.size.width - image.width));
    CGFloat total = width + image.width;
    // The title starts right after the image; with the example above, at minX + 35.
    CGFloat x = alignedX(content, total) + image.width;
    CGFloat height = std::min(title.height, std::max(content.size.height, title.height));
    CGFloat y = contentVerticalAlignment() == UIControlContentVerticalAlignment::Top ? content.minY()
        : contentVerticalAlignment() == UIControlContentVerticalAlignment::Bottom    ? content.maxY() - height
                                                                                     : content.midY() - height / 2;
    return shift({ x, y, width, height }, m_titleInsets);
}

void UIButton::layoutSubviews()
{
    // Both frames come from the bounds less the content insets.
    CGRect content = m_contentInsets.inset(bounds());
    m_imageView->setFrame(imageRectForContentRect(content));
    m_titleLabel->setFrame(titleRectForContentRect(content));
}

CGSize UIButton::sizeThatFits(CGSize) const
{
    CGSize image = imageSize(), title = titleSize();
    CGFloat width = image.width + title.width + m_contentInsets.left + m_contentInsets.right;
    CGFloat height = std::max(image.height, title.height) + m_contentInsets.top + m_contentInsets.bottom;
    // The size argument is ignored; widths round up, so 20 + 50.4 points gives 71.
    return { std::ceil(width), std::ceil(height) };
}

void UIButton::drawRect(CGContext& context, const CGRect&)
{
    // Only the background is drawn here; the title and image draw as subviews.
    if (auto background = currentBackgroundImage())
        background->drawInRect(context, bounds());
}

} // namespace sf

/*
 * Draws one of two images, chosen by the highlighted flag, into a rectangle that imageRect works
 * out from the image size, the bounds and the content mode. Each setter redraws only when its
 * value changes, and sizeThatFits and contentDescription read the same current image that drawing
 * uses.
 */
#include "ui/controls/UIImageView.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"

namespace sf {

UIImageView::UIImageView()
{
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(const CGRect& frame)
    : UIView(frame)
{
    setUserInteractionEnabled(false);
}

// The image constructor also sizes the frame to the image at the origin; a null image gives a zero
// frame.
UIImageView::UIImageView(std::shared_ptr<UIImage> image)
    : UIView(CGRect { {}, image ? image->size() : CGSize {} })
    , m_image(std::move(image))
{
    setUserInteractionEnabled(false);
}

void UIImageView::setImage(std::shared_ptr<UIImage> image)
{
    if (m_image == image)
        return;
    m_image = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlightedImage(std::shared_ptr<UIImage> image)
{
    if (m_highlightedImage == image)
        return;
    m_highlightedImage = std::move(image);
    setNeedsDisplay();
}

void UIImageView::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

const std::shared_ptr<UIImage>& UIImageView::currentImage() const
{
    if (m_highlighted && m_highlightedImage)
        return m_highlightedImage;
    return m_image;
}

CGRect UIImageView::imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode)
{
    CGFloat w = imageSize.width, h = imageSize.height;
    // A zero or negative image size yields an empty rect, so nothing is drawn.
    if (w <= 0 || h <= 0)
        return {};
    switch (mode) {
    case UIViewContentMode::ScaleToFill:
    case UIViewContentMode::Redraw:
        return bounds;
    case UIViewContentMode::ScaleAspectFit:
    case UIViewContentMode::ScaleAspectFill: {
        // Example: a 100x50 image in 200x200 bounds scales by 2 to fit (200x100 at y 50) or by 4
        // to fill (400x200 at x -100).
        CGFloat sx = bounds.size.width / w, sy = bounds.size.height / h;
        CGFloat s = mode == UIViewContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        w *= s;
        h *= s;
        return { bounds.midX() - w / 2, bounds.midY() - h / 2, w, h };
    }
    // The remaining modes keep the natural size and only position it, so a larger image may extend
    // past the bounds.
    case UIViewContentMode::Center:
        return { bounds.midX() - w / 2, bounds.midY() - h / 2, w, h };
    case UIViewContentMode::Top:
        return { bounds.midX() - w / 2, bounds.minY(), w, h };
    case UIViewContentMode::Bottom:
        return { bounds.midX() - w / 2, bounds.maxY() - h, w, h };
    case UIViewContentMode::Left:
        return { bounds.minX(), bounds.midY() - h / 2, w, h };
    case UIViewContentMode::Right:
        return { bounds.maxX() - w, bounds.midY() - h / 2, w, h };
    }
    // Modes no case names are stretched to the bounds.
    return bounds;
}

CGSize UIImageView::sizeThatFits(CGSize) const
{
    return currentImage() ? currentImage()->size() : CGSize {};
}

void UIImageView::drawRect(CGContext& context, const CGRect&)
{
    const auto& image = currentImage();
    if (!image)
        return;
    std::optional<UIColor> tint;
    // Template images are drawn in the view's tint colour; others are drawn with no tint.
    if (image->renderingMode() == UIImageRenderingMode::AlwaysTemplate)
        tint = tintColor();
    image->drawInRect(context, imageRect(image->size(), bounds(), contentMode()), tint);
}

std::string UIImageView::contentDescription() const
{
    return currentImage() ? currentImage()->name() : std::string();
}

} // namespace sf

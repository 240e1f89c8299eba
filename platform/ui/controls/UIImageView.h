#pragma once

#include "ui/images/UIImage.h"
#include "ui/view/UIView.h"

namespace sf {

// A view that draws an image by its content mode. Takes no touches by default.
class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    explicit UIImageView(std::shared_ptr<UIImage> image);

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(std::shared_ptr<UIImage> image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // The image drawn now: the highlighted one when highlighted and set.
    const std::shared_ptr<UIImage>& currentImage() const;

    // Where an image of imageSize lands in bounds for a content mode.
    static CGRect imageRect(CGSize imageSize, const CGRect& bounds, UIViewContentMode mode);

    CGSize sizeThatFits(CGSize size) const override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIImageView"; }
    std::string contentDescription() const override;

private:
    std::shared_ptr<UIImage> m_image;
    std::shared_ptr<UIImage> m_highlightedImage;
    bool m_highlighted { false };
};

} // namespace sf

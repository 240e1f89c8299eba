#pragma once

#include <map>
#include <optional>
#include <string>

#include "ui/controls/UIControl.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/images/UIImage.h"

namespace sf {

enum class UIButtonType { Custom,
    System };

// A control with a title, an image and a background image per state. A state without its own
// value shows the normal state's. System buttons draw their title in the tint colour and fade
// while highlighted; custom buttons default to a white title.
class UIButton : public UIControl {
public:
    explicit UIButton(UIButtonType type = UIButtonType::Custom);
    explicit UIButton(const CGRect& frame);
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);

    UIButtonType buttonType() const { return m_type; }

    void setTitle(const std::string& title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(const UIColor& color, unsigned state);
    UIColor titleColorForState(unsigned state) const;
    void setImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> backgroundImageForState(unsigned state) const;

    std::string currentTitle() const { return titleForState(state()).value_or(""); }
    UIColor currentTitleColor() const { return titleColorForState(state()); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The label and image view inside; set the title font on titleLabel().
    UILabel& titleLabel() const { return *m_titleLabel; }
    UIImageView& imageView() const { return *m_imageView; }

    UIEdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    void setTitleEdgeInsets(const UIEdgeInsets& insets);
    UIEdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setImageEdgeInsets(const UIEdgeInsets& insets);
    bool adjustsImageWhenHighlighted() const { return m_adjustsImageWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsImageWhenHighlighted = adjusts; }

    // Frames of the image and the title within bounds, as laid out.
    CGRect imageRectForContentRect(const CGRect& contentRect) const;
    CGRect titleRectForContentRect(const CGRect& contentRect) const;

    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UIButton"; }
    std::string contentDescription() const override { return currentTitle(); }

protected:
    void stateDidChange() override;
    void tintColorDidChange() override { refresh(); }

private:
    template <typename V>
    static std::optional<V> lookup(const std::map<unsigned, V>& table, unsigned state);
    void refresh();
    CGSize imageSize() const;
    CGSize titleSize() const;
    // Where content `total` points wide starts under the horizontal alignment.
    CGFloat alignedX(const CGRect& content, CGFloat total) const;

    UIButtonType m_type;
    std::map<unsigned, std::string> m_titles;
    std::map<unsigned, UIColor> m_titleColors;
    std::map<unsigned, std::shared_ptr<UIImage>> m_images;
    std::map<unsigned, std::shared_ptr<UIImage>> m_backgroundImages;
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UIImageView> m_imageView;
    UIEdgeInsets m_contentInsets;
    UIEdgeInsets m_titleInsets;
    UIEdgeInsets m_imageInsets;
    bool m_adjustsImageWhenHighlighted { true };
};

} // namespace sf

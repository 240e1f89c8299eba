#pragma once

#include <optional>
#include <string>

#include "ui/text/AttributedString.h"
#include "ui/text/TextLayout.h"
#include "ui/text/TextLayoutCache.h"
#include "ui/view/UIView.h"

namespace sf {

// A view that draws one text, vertically centred in its bounds, truncated with "…" or
// clipped to its number of lines. Measured and drawn by the same TextLayout.
class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(const CGRect& frame);

    const std::string& text() const { return m_text.string(); }
    void setText(const std::string& text);
    // Setting attributed text replaces the plain text; runs override the label's font and colour.
    const AttributedString& attributedText() const { return m_text; }
    void setAttributedText(const AttributedString& text);

    UIFont font() const { return m_style.font; }
    void setFont(const UIFont& font);
    UIColor textColor() const { return m_style.color; }
    void setTextColor(const UIColor& color);
    UIColor highlightedTextColor() const { return m_highlightedColor.value_or(m_style.color); }
    void setHighlightedTextColor(const UIColor& color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    NSTextAlignment textAlignment() const { return m_style.alignment; }
    void setTextAlignment(NSTextAlignment alignment);
    int numberOfLines() const { return m_style.numberOfLines; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return m_style.lineBreakMode; }
    void setLineBreakMode(NSLineBreakMode mode);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool adjustsFontSizeToFitWidth() const { return m_adjustsFontSize; }
    void setAdjustsFontSizeToFitWidth(bool adjusts);

    // The size the text needs within size (0 = unbounded), limited to the number of lines.
    CGSize sizeThatFits(CGSize size) const override;
    // The rectangle the text is drawn in, within bounds.
    CGRect textRectForBounds(const CGRect& bounds) const;
    // True when the current text does not fit the bounds and is cut.
    bool isTruncated() const;

    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "UILabel"; }
    std::string contentDescription() const override { return text(); }

private:
    TextStyle currentStyle() const;
    const TextLayout& layoutInBounds() const;

    AttributedString m_text;
    TextStyle m_style;
    std::optional<UIColor> m_highlightedColor;
    bool m_highlighted { false };
    bool m_enabled { true };
    bool m_adjustsFontSize { false };
    mutable TextLayoutCache m_layouts;
};

} // namespace sf

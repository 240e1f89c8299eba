#pragma once

#include <memory>
#include <vector>

#include "ui/view/UIView.h"

namespace sf {

class UIButton;
class UILabel;

// Draws the newest alert or action sheet of sf::AlertCenter over the whole window on a dimmed
// backdrop; a tap on one of its buttons presses that button in the centre. Hidden, and letting
// every touch through, while there is no alert.
class AlertOverlayView : public UIView {
public:
    using UIView::UIView;

    // Rebuilds the content from the centre's newest alert.
    void refresh();

    // The card (alert) or the button stack (sheet), in this view's coordinates.
    CGRect panelFrame() const { return m_panel; }
    const std::vector<std::shared_ptr<UIButton>>& buttons() const { return m_buttons; }

    void layoutSubviews() override;
    void drawRect(CGContext& context, const CGRect& rect) override;
    std::string className() const override { return "AlertOverlayView"; }

private:
    // Heights of the title and message block.
    struct Header {
        CGFloat title { 0 };
        CGFloat message { 0 };
        CGFloat gap { 0 };
        CGFloat text() const { return title + gap + message; }
    };
    Header measureHeader(CGFloat inner) const;
    void placeHeader(const Header& header, CGFloat x, CGFloat y, CGFloat inner);
    void layoutAlert();
    void layoutSheet();

    bool m_sheet { false };
    CGRect m_panel;
    std::vector<CGFloat> m_separators; // y of hairlines between buttons (x span is the panel)
    CGFloat m_sideBySideX { -1 }; // x of the vertical hairline of a two-button alert
    std::shared_ptr<UILabel> m_titleLabel;
    std::shared_ptr<UILabel> m_messageLabel;
    std::vector<std::shared_ptr<UIButton>> m_buttons;
};

} // namespace sf

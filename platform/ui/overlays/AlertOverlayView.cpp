/*
 * Rebuilds labels and buttons from AlertCenter's newest alert on each refresh, lays them out as a
 * centred card or a bottom sheet, and draws the backdrop, panel and hairlines itself. refresh()
 * sets m_sheet and the subviews. layoutSubviews() then sets m_panel, m_separators and
 * m_sideBySideX, which drawRect() reads, so layout has to run before drawing.
 */
#include "ui/overlays/AlertOverlayView.h"

#include "foundation/RunLoop.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/overlays/AlertCenter.h"

namespace sf {

namespace {

// Card width; the header text wraps inside it, less 16 points on each side.
constexpr CGFloat kAlertWidth = 270;
constexpr CGFloat kAlertButtonHeight = 44;
constexpr CGFloat kSheetButtonHeight = 57;
constexpr CGFloat kSheetMargin = 8;
const UIColor kBackdrop { 0, 0, 0, 0.4 };
const UIColor kHairline { 0.8, 0.8, 0.82 };

std::shared_ptr<UILabel> makeLabel(const std::string& text, const UIFont& font, const UIColor& color)
{
    auto label = std::make_shared<UILabel>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setNumberOfLines(0);
    return label;
}

// Empty text takes no height; other text is measured wrapped at the given width and rounded up to
// a whole point.
CGFloat textHeight(const std::string& text, const UIFont& font, CGFloat width)
{
    return text.empty() ? 0 : std::ceil(UIFont::measure(text, font, { width, 0 }, true).height);
}

} // namespace

void AlertOverlayView::refresh()
{
    // The tapped button may be running its action right now: the old content is let go
    // only on the next turn of the run loop.
    std::vector<std::shared_ptr<UIView>> old;
    // The views are copied first so that removing them doesn't change the list being walked.
    for (auto& view : subviews())
        old.push_back(view);
    for (auto& view : old)
        view->removeFromSuperview();
    if (!old.empty())
        RunLoop::main().post([old = std::move(old)] {});
    // Cleared even when no alert follows, so layout never places the labels or buttons of a closed
    // alert.
    m_titleLabel.reset();
    m_messageLabel.reset();
    m_buttons.clear();

    const AlertRecord* alert = AlertCenter::shared().top();
    // Hidden while the centre is empty; layoutSubviews then skips placement.
    setHidden(alert == nullptr);
    setNeedsDisplay();
    if (!alert)
        return;
    m_sheet = alert->style == AlertRecord::Style::ActionSheet;
    if (!alert->title.empty()) {
        m_titleLabel = makeLabel(alert->title, m_sheet ? UIFont::boldSystemFontOfSize(13) : UIFont::boldSystemFontOfSize(17),
            m_sheet ? UIColor::grayColor() : UIColor::blackColor());
        addSubview(m_titleLabel);
    }
    if (!alert->message.empty()) {
        m_messageLabel = makeLabel(alert->message, UIFont::systemFontOfSize(13),
            m_sheet ? UIColor::grayColor() : UIColor::blackColor());
        addSubview(m_messageLabel);
    }
    for (std::size_t i = 0; i < alert->buttons.size(); ++i) {
        auto button = std::make_shared<UIButton>(UIButtonType::Custom);
        button->setTitle(alert->buttons[i], UIControlStateNormal);
        button->setTitleColor(UIColor::systemBlueColor(), UIControlStateNormal);
        button->setTitleColor(UIColor::systemBlueColor().colorWithAlphaComponent(0.4), UIControlStateHighlighted);
        button->titleLabel().setFont(UIFont::systemFontOfSize(m_sheet ? 20 : 17));
        int index = static_cast<int>(i);
        // The button captures only its index. The centre pops its newest alert, which is the one
        // shown here.
        button->addAction([index](UIControl&) { AlertCenter::shared().pressButton(index); }, UIControlEventTouchUpInside);
        addSubview(button);
        m_buttons.push_back(std::move(button));
    }
    setNeedsLayout();
    // Lays out at once, so panelFrame() and the button frames are placed as soon as refresh
    // returns.
    layoutIfNeeded();
}

void AlertOverlayView::layoutSubviews()
{
    // Reset on each pass, so hairlines from an earlier layout never remain.
    m_separators.clear();
    m_sideBySideX = -1;
    if (isHidden())
        return;
    if (m_sheet)
        layoutSheet();
    else
        layoutAlert();
}

AlertOverlayView::Header AlertOverlayView::measureHeader(CGFloat inner) const
{
    Header header;
    header.title = m_titleLabel ? textHeight(m_titleLabel->text(), m_titleLabel->font(), inner) : 0;
    header.message = m_messageLabel ? textHeight(m_messageLabel->text(), m_messageLabel->font(), inner) : 0;
    // The 4-point gap is added only when both title and message show.
    header.gap = header.title > 0 && header.message > 0 ? 4 : 0;
    return header;
}

void AlertOverlayView::placeHeader(const Header& header, CGFloat x, CGFloat y, CGFloat inner)
{
    if (m_titleLabel)
        m_titleLabel->setFrame({ x, y, inner, header.title });
    if (m_messageLabel)
        m_messageLabel->setFrame({ x, y + header.title + header.gap, inner, header.message });
}

void AlertOverlayView::layoutAlert()
{
    const CGFloat inner = kAlertWidth - 32;
    Header header = measureHeader(inner);
    // There are 20 points above and below the text. For example, a title of 21 and a message of 32
    // give 21 + 4 + 32 = 57 and a headerH of 97; three buttons then make the card 97 + 132 = 229
    // high, centred in the bounds.
    CGFloat headerH = 20 + header.text() + 20;
    // Exactly two buttons share one row, each a 135-point half. One button or three or more stack,
    // and none leaves just the header.
    bool sideBySide = m_buttons.size() == 2;
    CGFloat buttonsH = sideBySide ? kAlertButtonHeight : kAlertButtonHeight * static_cast<CGFloat>(m_buttons.size());
    CGFloat height = headerH + buttonsH;
    m_panel = { (bounds().width() - kAlertWidth) / 2, (bounds().height() - height) / 2, kAlertWidth, height };

    placeHeader(header, m_panel.minX() + 16, m_panel.minY() + 20, inner);
    CGFloat y = m_panel.minY() + headerH;
    if (sideBySide) {
        // One hairline spans the row; the vertical one at midX splits it.
        m_separators.push_back(y);
        m_sideBySideX = m_panel.midX();
        m_buttons[0]->setFrame({ m_panel.minX(), y, kAlertWidth / 2, kAlertButtonHeight });
        m_buttons[1]->setFrame({ m_panel.midX(), y, kAlertWidth / 2, kAlertButtonHeight });
        return;
    }
    for (auto& button : m_buttons) {
        m_separators.push_back(y);
        button->setFrame({ m_panel.minX(), y, kAlertWidth, kAlertButtonHeight });
        y += kAlertButtonHeight;
    }
}

void AlertOverlayView::layoutSheet()
{
    const CGFloat width = bounds().width() - kSheetMargin * 2;
    const CGFloat inner = width - 32;
    Header header = measureHeader(inner);
    // Without a title or message, the sheet has no header band at all.
    CGFloat headerH = header.text() > 0 ? 14 + header.text() + 14 : 0;
    CGFloat height = headerH + kSheetButtonHeight * static_cast<CGFloat>(m_buttons.size());
    // Pinned kSheetMargin above the bottom edge, full width less both margins.
    m_panel = { kSheetMargin, bounds().height() - kSheetMargin - height, width, height };

    placeHeader(header, m_panel.minX() + 16, m_panel.minY() + 14, inner);
    CGFloat y = m_panel.minY() + headerH;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // The first button gets a top hairline only when a header sits above it.
        if (i > 0 || headerH > 0)
            m_separators.push_back(y);
        m_buttons[i]->setFrame({ m_panel.minX(), y, width, kSheetButtonHeight });
        y += kSheetButtonHeight;
    }
}

void AlertOverlayView::drawRect(CGContext& context, const CGRect& rect)
{
    // The dim backdrop covers the whole view, not just the panel.
    context.setFillColor(kBackdrop);
    context.fillRect(bounds());
    context.setFillColor(UIColor::colorWithWhite(0.97));
    context.beginPath();
    context.addRoundedRect(m_panel, 13);
    context.fillPath();
    context.setFillColor(kHairline);
    for (CGFloat y : m_separators)
        context.fillRect({ m_panel.minX(), y, m_panel.width(), 0.5 });
    // Drawn from the row's hairline down one button height.
    if (m_sideBySideX >= 0 && !m_separators.empty())
        context.fillRect({ m_sideBySideX, m_separators.front(), 0.5, kAlertButtonHeight });
}

} // namespace sf

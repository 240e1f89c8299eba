/*
 * Draws ProgressHUD's state. refresh() copies the message and foreground colour into the label,
 * sets hidden state and touch handling, and starts or stops a repeating timer. layoutSubviews()
 * sizes the box around the label, and drawRect() paints the box and then, by kind, the spinner or
 * a mark.
 */
#include "ui/overlays/ProgressHUDView.h"

#include <cmath>
#include <numbers>

#include "foundation/RunLoop.h"
#include "ui/controls/UILabel.h"
#include "ui/graphics/CGContext.h"
#include "ui/overlays/ProgressHUD.h"

namespace sf {

namespace {

constexpr CGFloat kMarkSize = 36;
constexpr CGFloat kMaxTextWidth = 200;

UIColor colorFromRGB(unsigned rgb, double alpha = 1)
{
    // Splits 0xRRGGBB into channels from 0 to 1; for example, 0x3366cc gives 0.2, 0.4 and 0.8.
    return { ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha };
}

} // namespace

ProgressHUDView::ProgressHUDView(const CGRect& frame)
    : UIView(frame)
    , m_label(std::make_shared<UILabel>())
{
    // Messages let touches reach the screen below; the spinner holds them back (refresh).
    setUserInteractionEnabled(false);
    m_label->setFont(UIFont::systemFontOfSize(15));
    m_label->setTextAlignment(NSTextAlignment::Center);
    m_label->setNumberOfLines(0);
    addSubview(m_label);
    setHidden(true);
}

int ProgressHUDView::spinnerStep() const
{
    double turns = RunLoop::main().now() / kSpinnerPeriod;
    // The fraction of the current period picks the step. With a 1 s period, now = 3.25 gives 0.25
    // × 12 = step 3; the modulo keeps the result within 0 to 11.
    return static_cast<int>(std::floor((turns - std::floor(turns)) * kSpinnerSteps)) % kSpinnerSteps;
}

void ProgressHUDView::refresh()
{
    const auto& hud = ProgressHUD::shared();
    setHidden(!hud.isVisible());
    // Only a spinner takes touches.
    setUserInteractionEnabled(hud.kind() == ProgressHUD::Kind::Spinner);
    m_label->setText(hud.message());
    m_label->setTextColor(colorFromRGB(hud.style().foreground));
    if (hud.kind() == ProgressHUD::Kind::Spinner) {
        // Made once and kept while the spinner shows. It ticks 12 times per period and only asks
        // for a redraw, since the step is read from the clock at draw time. The weak capture lets
        // the view go while the timer lives.
        if (!m_spinTimer) {
            auto weak = weakFrom(this);
            m_spinTimer = Timer::scheduled(kSpinnerPeriod / kSpinnerSteps, true, [weak](Timer&) {
                if (auto self = weak.lock())
                    self->setNeedsDisplay();
            });
        }
    } else {
        m_spinTimer.reset();
    }
    setNeedsLayout();
    layoutIfNeeded();
    setNeedsDisplay();
}

void ProgressHUDView::layoutSubviews()
{
    const std::string& text = m_label->text();
    CGSize textSize = text.empty() ? CGSize {} : UIFont::measure(text, m_label->font(), { kMaxTextWidth, 0 }, true);
    textSize.width = std::ceil(textSize.width);
    textSize.height = std::ceil(textSize.height);
    CGFloat width = std::max<CGFloat>(100, textSize.width + 32);
    // With no text, the box is 16 + 36 + 16 = 68 high, then squared to the 100-point width, with
    // the mark centred at 32. Text measuring 150 × 18 (wrapped at 200) gives a width of 182, a
    // height of 16 + 36 + 12 + 18 + 16 = 98, and the mark 16 below the top.
    CGFloat height = 16 + kMarkSize + (text.empty() ? 16 : 12 + textSize.height + 16);
    if (text.empty())
        height = std::max(height, width);
    m_box = { (bounds().width() - width) / 2, (bounds().height() - height) / 2, width, height };
    m_mark = { m_box.midX() - kMarkSize / 2, m_box.minY() + (text.empty() ? (height - kMarkSize) / 2 : 16), kMarkSize, kMarkSize };
    // The label sits 12 below the mark, inset 16 on each side.
    m_label->setFrame({ m_box.minX() + 16, m_mark.maxY() + 12, width - 32, textSize.height });
}

void ProgressHUDView::drawRect(CGContext& context, const CGRect& rect)
{
    const auto& hud = ProgressHUD::shared();
    if (!hud.isVisible())
        return;
    const auto& style = hud.style();
    context.setFillColor(colorFromRGB(style.background, style.backgroundAlpha));
    context.beginPath();
    context.addRoundedRect(m_box, 10);
    context.fillPath();
    UIColor foreground = colorFromRGB(style.foreground);
    if (hud.kind() == ProgressHUD::Kind::Spinner)
        drawSpinner(context, m_mark.center(), foreground);
    else
        drawMark(context, m_mark, foreground);
}

void ProgressHUDView::drawSpinner(CGContext& context, CGPoint center, const UIColor& color) const
{
    // Twelve spokes; the brightest one moves a step at a time with the clock.
    int step = spinnerStep();
    context.setLineWidth(3);
    context.setLineCap(CGLineCap::Round);
    for (int i = 0; i < kSpinnerSteps; ++i) {
        double angle = 2 * std::numbers::pi * i / kSpinnerSteps - std::numbers::pi / 2;
        // age counts how many steps a spoke trails the bright one; alpha falls by 0.07 per step,
        // down to 0.23 at age 11.
        int age = (step - i + kSpinnerSteps) % kSpinnerSteps;
        context.setStrokeColor(color.colorWithAlphaComponent(1.0 - 0.07 * age));
        context.beginPath();
        // Each spoke runs from radius 8 to 16, with spoke 0 along negative y.
        context.moveTo({ center.x + 8 * std::cos(angle), center.y + 8 * std::sin(angle) });
        context.addLineTo({ center.x + 16 * std::cos(angle), center.y + 16 * std::sin(angle) });
        context.strokePath();
    }
}

void ProgressHUDView::drawMark(CGContext& context, const CGRect& box, const UIColor& color) const
{
    const auto kind = ProgressHUD::shared().kind();
    // Inset by the 2-point line width so the ring stays inside the 36-point mark.
    CGRect ring = box.insetBy(2, 2);
    context.setStrokeColor(color);
    context.setFillColor(color);
    context.setLineWidth(2);
    context.setLineCap(CGLineCap::Round);
    context.setLineJoin(CGLineJoin::Round);
    context.strokeEllipseInRect(ring);
    CGPoint c = ring.center();
    context.beginPath();
    switch (kind) {
    case ProgressHUD::Kind::Info:
        // Info draws a dot near the top and a stem from just above the centre downward.
        context.fillEllipseInRect({ c.x - 1.75, ring.minY() + 7, 3.5, 3.5 });
        context.moveTo({ c.x, c.y - 3 });
        context.addLineTo({ c.x, ring.maxY() - 8 });
        break;
    case ProgressHUD::Kind::Success:
        context.moveTo({ c.x - 8, c.y });
        context.addLineTo({ c.x - 2, c.y + 6 });
        context.addLineTo({ c.x + 9, c.y - 7 });
        break;
    case ProgressHUD::Kind::Error:
        context.moveTo({ c.x - 7, c.y - 7 });
        context.addLineTo({ c.x + 7, c.y + 7 });
        context.moveTo({ c.x + 7, c.y - 7 });
        context.addLineTo({ c.x - 7, c.y + 7 });
        break;
    // Other kinds draw only the ring.
    default:
        break;
    }
    context.strokePath();
}

} // namespace sf

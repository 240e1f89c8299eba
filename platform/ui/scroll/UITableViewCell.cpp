/*
 * A table row view that builds its selection background, content view and separator once, in that
 * stacking order, and creates its labels, image view and delete button only when first asked for.
 * layoutSubviews sizes the content view to leave room for the accessory, places the accessory,
 * separator and delete button, then lays out labels by the cell's style. Selection and highlight
 * flags together decide whether the grey background shows. Swipe to delete parks the button just
 * past the cell's right edge and reveals it by moving the bounds origin, which slides every
 * subview left.
 */
#include "ui/scroll/UITableViewCell.h"

#include <algorithm>

#include "ui/graphics/CGContext.h"

namespace sf {

namespace {

// Left inset of the labels, gap after the image, gap between accessory and right edge, and padding
// on each side of the delete title.
constexpr CGFloat kMargin = 15;
// Fill of the background shown while the cell is selected or highlighted.
const UIColor kSelectionGray { 217.0 / 255, 217.0 / 255, 217.0 / 255, 1 };
const UIColor kDetailGray { 142.0 / 255, 142.0 / 255, 147.0 / 255, 1 };
const UIColor kDeleteRed { 1, 59.0 / 255, 48.0 / 255, 1 };

// The drawn accessory: a grey chevron or a checkmark in the tint colour.
class AccessoryMark : public UIView {
public:
    explicit AccessoryMark(UITableViewCellAccessoryType type)
        : m_type(type)
    {
        setUserInteractionEnabled(false);
    }

    // None and unknown types give a zero size, which layoutSubviews reads as no accessory and
    // gives the content view the full width.
    static CGSize sizeFor(UITableViewCellAccessoryType type)
    {
        switch (type) {
        case UITableViewCellAccessoryType::DisclosureIndicator:
            return { 8, 13 };
        case UITableViewCellAccessoryType::Checkmark:
            return { 14, 11 };
        case UITableViewCellAccessoryType::DetailDisclosureButton:
            return { 22, 22 };
        default:
            return {};
        }
    }

    // Points are inset so the round-capped strokes stay inside r: in an 8x13 chevron box the line
    // runs from (1.5, 1.5) to (6.5, 6.5) and back to (1.5, 11.5).
    void drawRect(CGContext& context, const CGRect& r) override
    {
        context.setLineCap(CGLineCap::Round);
        context.setLineJoin(CGLineJoin::Round);
        context.beginPath();
        switch (m_type) {
        case UITableViewCellAccessoryType::DisclosureIndicator:
            context.setStrokeColor({ 199.0 / 255, 199.0 / 255, 204.0 / 255, 1 });
            context.setLineWidth(2);
            context.moveTo({ r.minX() + 1.5, r.minY() + 1.5 });
            context.addLineTo({ r.maxX() - 1.5, r.midY() });
            context.addLineTo({ r.minX() + 1.5, r.maxY() - 1.5 });
            break;
        case UITableViewCellAccessoryType::Checkmark:
            context.setStrokeColor(tintColor());
            context.setLineWidth(2);
            context.moveTo({ r.minX() + 1, r.midY() });
            context.addLineTo({ r.minX() + 5, r.maxY() - 1 });
            context.addLineTo({ r.maxX() - 1, r.minY() + 1 });
            break;
        case UITableViewCellAccessoryType::DetailDisclosureButton:
            context.setStrokeColor(tintColor());
            context.setLineWidth(1.5);
            // A circle inset by 1, then a short vertical bar below the centre and a tiny stroke
            // above it.
            context.addEllipseInRect(r.insetBy(1, 1));
            context.moveTo({ r.midX(), r.midY() - 1 });
            context.addLineTo({ r.midX(), r.midY() + 6 });
            context.moveTo({ r.midX(), r.midY() - 5 });
            context.addLineTo({ r.midX(), r.midY() - 4.5 });
            break;
        default:
            // Returns before strokePath, so nothing is drawn for None or an unknown type.
            return;
        }
        context.strokePath();
    }

    std::string className() const override { return "UITableViewCellAccessory"; }

private:
    UITableViewCellAccessoryType m_type;
};

} // namespace

// Keeps the default style and an empty reuse identifier.
UITableViewCell::UITableViewCell()
{
    setUp();
}

UITableViewCell::UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier)
    : m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    setUp();
}

// Add order sets the stacking: the selection background lies under the content view, and the
// separator lies above both. Clipping hides the delete button, which sits beyond the right edge
// until the bounds shift.
void UITableViewCell::setUp()
{
    setBackgroundColor(UIColor::whiteColor());
    setClipsToBounds(true);
    m_selectionBackground = std::make_shared<UIView>();
    m_selectionBackground->setBackgroundColor(kSelectionGray);
    m_selectionBackground->setHidden(true);
    m_selectionBackground->setUserInteractionEnabled(false);
    addSubview(m_selectionBackground);
    m_contentView = std::make_shared<UIView>();
    addSubview(m_contentView);
    m_separator = std::make_shared<UIView>();
    m_separator->setUserInteractionEnabled(false);
    m_separator->setHidden(true);
    addSubview(m_separator);
}

// Made once on first access and kept; setNeedsLayout makes the next layout give it a frame.
const std::shared_ptr<UILabel>& UITableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = std::make_shared<UILabel>();
        m_textLabel->setFont(UIFont::systemFontOfSize(17));
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

// Stays null for the Default style. Subtitle gets 12 pt black text; Value1 and Value2 get 17 pt
// grey, and Value1 is right aligned.
const std::shared_ptr<UILabel>& UITableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel && m_style != UITableViewCellStyle::Default) {
        m_detailTextLabel = std::make_shared<UILabel>();
        bool subtitle = m_style == UITableViewCellStyle::Subtitle;
        m_detailTextLabel->setFont(UIFont::systemFontOfSize(subtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(subtitle ? UIColor::blackColor() : kDetailGray);
        if (m_style == UITableViewCellStyle::Value1)
            m_detailTextLabel->setTextAlignment(NSTextAlignment::Right);
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

const std::shared_ptr<UIImageView>& UITableViewCell::imageView()
{
    if (!m_imageView) {
        m_imageView = std::make_shared<UIImageView>();
        // Index 0 keeps the image beneath any labels already in the content view.
        m_contentView->insertSubview(m_imageView, 0);
        setNeedsLayout();
    }
    return m_imageView;
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    // Setting the same type again keeps the existing mark instead of rebuilding it.
    if (m_accessoryType == type)
        return;
    m_accessoryType = type;
    // The old mark is always removed and dropped; None leaves no mark at all.
    if (m_accessoryMark)
        m_accessoryMark->removeFromSuperview();
    m_accessoryMark.reset();
    if (type != UITableViewCellAccessoryType::None) {
        m_accessoryMark = std::make_shared<AccessoryMark>(type);
        addSubview(m_accessoryMark);
    }
    setNeedsLayout();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view)
{
    // The same pointer is ignored; passing null just removes the current view.
    if (m_accessoryView == view)
        return;
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    setNeedsLayout();
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    updateSelectionBackground();
}

// The animated flag is ignored; an unchanged value returns early.
void UITableViewCell::setSelected(bool selected, bool)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    updateSelectionBackground();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    updateSelectionBackground();
}

void UITableViewCell::updateSelectionBackground()
{
    // Either flag shows the background unless the style is None.
    bool shown = (m_selected || m_highlighted) && m_selectionStyle != UITableViewCellSelectionStyle::None;
    m_selectionBackground->setHidden(!shown);
}

// Visibility and colour are applied on every call; layout reruns only when the inset changes.
void UITableViewCell::setSeparator(bool visible, const UIColor& color, const UIEdgeInsets& inset)
{
    m_separator->setHidden(!visible);
    m_separator->setBackgroundColor(color);
    if (m_separatorInset == inset)
        return;
    m_separatorInset = inset;
    setNeedsLayout();
}

CGSize UITableViewCell::accessorySize() const
{
    // A custom view's current frame size wins over the standard mark's size.
    if (m_accessoryView)
        return m_accessoryView->frame().size;
    return AccessoryMark::sizeFor(m_accessoryType);
}

void UITableViewCell::layoutSubviews()
{
    CGFloat w = frame().size.width;
    CGFloat h = frame().size.height;
    CGSize accessory = accessorySize();
    // With a 320 x 44 cell and a disclosure mark (8 x 13): content width = 320 - 8 - 15 - 10 =
    // 287.
    CGFloat contentWidth = accessory.width > 0 ? w - accessory.width - kMargin - 10 : w;
    m_contentView->setFrame({ 0, 0, contentWidth, h });
    m_selectionBackground->setFrame({ 0, 0, w, h });
    // Same example: x = 320 - 15 - 8 = 297, y = (44 - 13) / 2 = 15.5.
    CGRect accessoryFrame { w - kMargin - accessory.width, (h - accessory.height) / 2, accessory.width, accessory.height };
    if (m_accessoryView)
        m_accessoryView->setFrame(accessoryFrame);
    if (m_accessoryMark) {
        m_accessoryMark->setFrame(accessoryFrame);
        // A custom accessory view takes the place of the standard mark.
        m_accessoryMark->setHidden(m_accessoryView != nullptr);
    }
    CGFloat lineWidth = w - m_separatorInset.left - m_separatorInset.right;
    // A 0.5 tall line on the bottom edge; with insets of 15 on the left and 0 on the right, a 320
    // wide cell gets a 305 wide line, and the width never goes below 0.
    m_separator->setFrame({ m_separatorInset.left, h - 0.5, std::max<CGFloat>(lineWidth, 0), 0.5 });
    // Keeps the separator above subviews added after setUp, such as the accessory or the delete
    // button.
    bringSubviewToFront(m_separator.get());
    if (m_deleteButton) {
        CGFloat dw = deleteConfirmationWidth();
        // Parked at x = w, just outside the frame, so only a shifted bounds origin reveals it.
        m_deleteButton->setFrame({ w, 0, dw, h });
    }
    layoutLabels(m_contentView->bounds());
}

void UITableViewCell::layoutLabels(const CGRect& content)
{
    CGFloat x = kMargin;
    // The image is scaled to the content height, keeping its aspect: a 40 x 60 image in a 44 high
    // row gets side 44, width 40 * 44 / 60 ≈ 29.3, and the labels start at 15 + 29.3 + 15 ≈ 59.3.
    if (m_imageView && m_imageView->image()) {
        CGSize size = m_imageView->image()->size();
        CGFloat side = std::min(size.height, content.height());
        // A zero-height image keeps its own width to avoid dividing by zero.
        CGFloat width = size.height > 0 ? size.width * side / size.height : size.width;
        m_imageView->setFrame({ kMargin, (content.height() - side) / 2, width, side });
        x = kMargin + width + kMargin;
    }
    CGFloat right = content.width() - kMargin;
    CGFloat h = content.height();
    // An existing but empty detail label counts as absent, so it takes no height or width.
    bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().empty();
    switch (m_style) {
    case UITableViewCellStyle::Subtitle:
        if (m_textLabel) {
            CGFloat th = m_textLabel->sizeThatFits({}).height;
            CGFloat dh = hasDetail ? m_detailTextLabel->sizeThatFits({}).height : 0;
            // Centres the two lines as a block: text 20 and detail 15 in a 44 high row give top =
            // 4.5.
            CGFloat top = (h - th - dh) / 2;
            m_textLabel->setFrame({ x, top, right - x, th });
            if (m_detailTextLabel)
                m_detailTextLabel->setFrame({ x, top + th, right - x, dh });
        }
        break;
    case UITableViewCellStyle::Value1:
    case UITableViewCellStyle::Value2: {
        // Detail width is capped to the space after the image; the text label then gets what
        // remains, never below 0, and the detail sits flush against the right edge.
        CGFloat detailWidth = hasDetail ? std::min(m_detailTextLabel->sizeThatFits({}).width, right - x) : 0;
        if (m_textLabel) {
            CGFloat textWidth = std::min(m_textLabel->sizeThatFits({}).width, right - x - detailWidth);
            m_textLabel->setFrame({ x, 0, std::max<CGFloat>(textWidth, 0), h });
        }
        if (m_detailTextLabel)
            m_detailTextLabel->setFrame({ right - detailWidth, 0, detailWidth, h });
        break;
    }
    default:
        // Default style: the text label fills the whole row from x to the right margin.
        if (m_textLabel)
            m_textLabel->setFrame({ x, 0, std::max<CGFloat>(right - x, 0), h });
        break;
    }
}

CGFloat UITableViewCell::deleteConfirmationWidth() const
{
    // Zero until prepareDeleteConfirmation has made the button.
    if (!m_deleteButton)
        return 0;
    CGFloat text = UIFont::measure(m_deleteButton->currentTitle(), m_deleteButton->titleLabel().font(), {}, false).width;
    // Title width plus a margin on each side, at least 60: a 40 wide title gives 70, a 20 wide one
    // gives 60.
    return std::max<CGFloat>(text + 2 * kMargin, 60);
}

void UITableViewCell::prepareDeleteConfirmation(const std::string& title)
{
    // Made once and reused on later swipes; only the title, visibility and frame are refreshed.
    if (!m_deleteButton) {
        m_deleteButton = std::make_shared<UIButton>(UIButtonType::Custom);
        m_deleteButton->setBackgroundColor(kDeleteRed);
        m_deleteButton->setTitleColor(UIColor::whiteColor(), UIControlStateNormal);
        m_deleteButton->titleLabel().setFont(UIFont::systemFontOfSize(15));
        addSubview(m_deleteButton);
    }
    m_deleteButton->setTitle(title, UIControlStateNormal);
    m_deleteButton->setHidden(false);
    m_deleteButton->setFrame({ frame().size.width, 0, deleteConfirmationWidth(), frame().size.height });
}

void UITableViewCell::setSwipeOffset(CGFloat offset)
{
    // Negative offsets clamp to 0; a positive origin slides all subviews left by that much,
    // uncovering the button parked at x = w.
    setBounds({ { std::max<CGFloat>(offset, 0), 0 }, bounds().size });
}

void UITableViewCell::showDeleteConfirmation(const std::string& title, std::function<void()> action)
{
    prepareDeleteConfirmation(title);
    // Runs before addAction so an action from an earlier show is not left attached alongside the
    // new one.
    m_deleteButton->removeTarget(nullptr, UIControlEventAllEvents);
    m_deleteButton->addAction([action = std::move(action)](UIControl&) {
        if (action)
            action();
    },
        UIControlEventTouchUpInside);
    m_showingDelete = true;
    // Shifting by the button's full width uncovers it completely.
    setSwipeOffset(deleteConfirmationWidth());
}

void UITableViewCell::hideDeleteConfirmation()
{
    m_showingDelete = false;
    setSwipeOffset(0);
    // Kept, only hidden: this may run inside the button's own action.
    if (m_deleteButton)
        m_deleteButton->setHidden(true);
}

std::string UITableViewCell::contentDescription() const
{
    // Empty when no text label has been created.
    return m_textLabel ? m_textLabel->text() : std::string {};
}

} // namespace sf

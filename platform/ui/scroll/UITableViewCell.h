#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/view/UIView.h"

namespace sf {

enum class UITableViewCellStyle { Default = 0,
    Value1 = 1,
    Value2 = 2,
    Subtitle = 3 };
enum class UITableViewCellAccessoryType { None = 0,
    DisclosureIndicator = 1,
    DetailDisclosureButton = 2,
    Checkmark = 3 };
enum class UITableViewCellSelectionStyle { None = 0,
    Blue = 1,
    Gray = 2,
    Default = 3 };

// One row of a table. Content goes into contentView (the labels and the image view are made
// there on first use); the accessory sits at the right edge. A swiped cell shifts its whole
// content left by moving its bounds origin, uncovering the delete button at its right edge.
class UITableViewCell : public UIView {
public:
    UITableViewCell();
    UITableViewCell(UITableViewCellStyle style, const std::string& reuseIdentifier);

    UITableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }

    UIView& contentView() const { return *m_contentView; }
    const std::shared_ptr<UILabel>& textLabel();
    // Null for the default style, which has no detail text.
    const std::shared_ptr<UILabel>& detailTextLabel();
    const std::shared_ptr<UIImageView>& imageView();

    UITableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(UITableViewCellAccessoryType type);
    const std::shared_ptr<UIView>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<UIView> view);
    UITableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(UITableViewCellSelectionStyle style);

    bool isSelected() const { return m_selected; }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setSelected(bool selected, bool animated = false);
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // The separator line at the bottom, set by the table.
    void setSeparator(bool visible, const UIColor& color, const UIEdgeInsets& inset);
    const UIView& separatorView() const { return *m_separator; }

    // Swipe to delete, driven by the table.
    void setSwipeOffset(CGFloat offset);
    CGFloat swipeOffset() const { return bounds().origin.x; }
    void showDeleteConfirmation(const std::string& title, std::function<void()> action);
    void hideDeleteConfirmation();
    bool isShowingDeleteConfirmation() const { return m_showingDelete; }
    UIButton* deleteConfirmationButton() const { return m_deleteButton.get(); }
    CGFloat deleteConfirmationWidth() const;
    // Prepares the button for a swipe in progress without committing to it.
    void prepareDeleteConfirmation(const std::string& title);

    void layoutSubviews() override;
    std::string className() const override { return "UITableViewCell"; }
    std::string contentDescription() const override;

private:
    void setUp();
    CGSize accessorySize() const;
    void updateSelectionBackground();
    void layoutLabels(const CGRect& content);

    UITableViewCellStyle m_style { UITableViewCellStyle::Default };
    std::string m_reuseIdentifier;
    std::shared_ptr<UIView> m_contentView;
    std::shared_ptr<UIView> m_selectionBackground;
    std::shared_ptr<UILabel> m_textLabel;
    std::shared_ptr<UILabel> m_detailTextLabel;
    std::shared_ptr<UIImageView> m_imageView;
    std::shared_ptr<UIView> m_accessoryMark;
    std::shared_ptr<UIView> m_accessoryView;
    std::shared_ptr<UIView> m_separator;
    std::shared_ptr<UIButton> m_deleteButton;
    UIEdgeInsets m_separatorInset { 0, 15, 0, 0 };
    UITableViewCellAccessoryType m_accessoryType { UITableViewCellAccessoryType::None };
    UITableViewCellSelectionStyle m_selectionStyle { UITableViewCellSelectionStyle::Default };
    bool m_selected { false };
    bool m_highlighted { false };
    bool m_showingDelete { false };
};

using UITableViewCellPtr = std::shared_ptr<UITableViewCell>;

} // namespace sf

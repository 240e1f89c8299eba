/*
 * Reads a view's shown texts, colour, font size and image names by testing its class against
 * labels, buttons, text fields, text views and image views in that order. The first class that
 * matches fills its members and the rest stay empty. A view of none of these classes falls back to
 * its own content description, stored as text when not empty.
 */
#include "ui/driver/ViewContent.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UIImageView.h"
#include "ui/controls/UILabel.h"
#include "ui/input/UITextField.h"
#include "ui/input/UITextView.h"

namespace sf {

namespace {

// A missing image gives no name; an image's name is passed through even if empty, and the matching
// code skips empty names.
std::optional<std::string> imageNameOf(const std::shared_ptr<UIImage>& image)
{
    if (!image)
        return std::nullopt;
    return image->name();
}

} // namespace

ViewContent ViewContent::of(const UIView& view)
{
    ViewContent content;
    if (auto* label = dynamic_cast<const UILabel*>(&view)) {
        content.text = label->text();
        content.textColor = label->textColor();
        content.fontSize = label->font().pointSize();
    } else if (auto* button = dynamic_cast<const UIButton*>(&view)) {
        content.title = button->currentTitle();
        content.textColor = button->currentTitleColor();
        content.fontSize = button->titleLabel().font().pointSize();
        content.imageName = imageNameOf(button->currentImage());
        content.backgroundImageName = imageNameOf(button->currentBackgroundImage());
    } else if (auto* field = dynamic_cast<const UITextField*>(&view)) {
        content.text = field->text();
        content.placeholder = field->placeholder();
        content.textColor = field->textColor();
        content.fontSize = field->font().pointSize();
    } else if (auto* textView = dynamic_cast<const UITextView*>(&view)) {
        content.text = textView->text();
        content.textColor = textView->textColor();
        content.fontSize = textView->font().pointSize();
    } else if (auto* imageView = dynamic_cast<const UIImageView*>(&view)) {
        content.imageName = imageNameOf(imageView->currentImage());
    } else if (auto description = view.contentDescription(); !description.empty()) {
        // Views drawn by other layers (fields, cells, bars) describe themselves.
        content.text = std::move(description);
    }
    return content;
}

} // namespace sf

/*
 * Keeps a placeholder label on a text view. The label is found again by a fixed tag among the
 * view's subviews, so all four functions share state only through that subview list.
 */
#include "widgets/UITextView+PlaceHolder.h"

namespace {

// Marks the placeholder label among the text view's subviews, whoever made it.
constexpr int kPlaceHolderTag = -0x504C;

} // namespace

std::shared_ptr<sf::UILabel> placeHolderLabel(const sf::UITextView& textView)
{
    // Returns the first tagged subview that is a label; a tagged subview of another type is passed
    // over.
    for (const auto& sub : textView.subviews())
        if (sub->tag() == kPlaceHolderTag)
            if (auto label = std::dynamic_pointer_cast<sf::UILabel>(sub))
                return label;
    return nullptr;
}

void setPlaceHolderLabel(sf::UITextView& textView, const std::shared_ptr<sf::UILabel>& label)
{
    // A different tagged label is removed first, so passing null just removes the current
    // placeholder.
    if (auto old = placeHolderLabel(textView); old && old != label)
        old->removeFromSuperview();
    if (!label)
        return;
    label->setTag(kPlaceHolderTag);
    if (label->superview() != &textView)
        textView.addSubview(label);
}

sf::AttributedString placeHolder(const sf::UITextView& textView)
{
    auto label = placeHolderLabel(textView);
    return label ? label->attributedText() : sf::AttributedString();
}

void setPlaceHolder(sf::UITextView& textView, const sf::AttributedString& text)
{
    auto label = placeHolderLabel(textView);
    if (!label) {
        label = std::make_shared<sf::UILabel>();
        label->setTextColor(sf::UIColor::lightGrayColor());
        setPlaceHolderLabel(textView, label);
    }
    label->setAttributedText(text);
    // The text wraps within the view's width minus 7 points on each side, matching the 7-point
    // inset of the origin.
    const sf::CGSize size = label->sizeThatFits({ textView.bounds().size.width - 14, 0 });
    label->setFrame({ 7, 7, size.width, size.height });
}

#include "widgets/UITextView+PlaceHolder.h"

namespace {

// The placeholder label, marked by its class so the text view finds it among its subviews.
class PlaceHolderLabel : public sf::UILabel {
public:
    using UILabel::UILabel;
    sf::AttributedString placeHolder;
    std::string className() const override { return "PlaceHolderLabel"; }
};

} // namespace

std::shared_ptr<sf::UILabel> placeHolderLabel(const sf::UITextView& textView)
{
    for (const auto& sub : textView.subviews())
        if (auto label = std::dynamic_pointer_cast<PlaceHolderLabel>(sub))
            return label;
    return nullptr;
}

void setPlaceHolderLabel(sf::UITextView& textView, const std::shared_ptr<sf::UILabel>& label)
{
    if (auto old = placeHolderLabel(textView); old && old != label)
        old->removeFromSuperview();
    if (label && label->superview() != &textView)
        textView.addSubview(label);
}

sf::AttributedString placeHolder(const sf::UITextView& textView)
{
    auto label = std::dynamic_pointer_cast<PlaceHolderLabel>(placeHolderLabel(textView));
    return label ? label->placeHolder : sf::AttributedString();
}

void setPlaceHolder(sf::UITextView& textView, const sf::AttributedString& text)
{
    auto label = std::dynamic_pointer_cast<PlaceHolderLabel>(placeHolderLabel(textView));
    if (!label) {
        label = std::make_shared<PlaceHolderLabel>();
        label->setTextColor(sf::UIColor::lightGrayColor());
        setPlaceHolderLabel(textView, label);
    }
    label->setAttributedText(text);
    label->placeHolder = text;
    const sf::CGSize size = label->sizeThatFits({ textView.bounds().size.width - 14, 0 });
    label->setFrame({ 7, 7, size.width, size.height });
}
